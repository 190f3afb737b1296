// The Win32-style calls of the layer.
#pragma once

#include <platform/win32/types.h>
#include <platform/win32/kernel.h>
#include <platform/win32/messages.h>
#include <platform/win32/gdi.h>
#include <platform/win32/text.h>
#include <platform/win32/icon.h>
#include <platform/win32/resource.h>
