// The pixels of a caption texture: one of eight shadings with random grain, written into an
// 8-bit bitmap as palette indices.
#pragma once

#include <controls/DibSection.h>

// Fills every pixel of dib (8 bits per pixel) with shading nKind (1 to 8; any other value is
// plain grain) and grain of amplitude nNoise drawn from rand(). An empty dib draws nothing.
void FillTexturePixels(CDibSection& dib, UINT nKind, BYTE nNoise);
