// The layer's WM_NCHITTEST answers as SDL hit-test results: the caption drags the window and
// the frame's edges resize it, both done by the window manager.
#pragma once

#include <SDL2/SDL_video.h>

#include <platform/win32/types.h>

namespace platform::backend {

SDL_HitTestResult hit_test_result(LRESULT hit);

} // namespace platform::backend
