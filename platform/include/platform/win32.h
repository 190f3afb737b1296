// The Win32-style calls of the layer.
#pragma once

#include <platform/win32/types.h>
#include <platform/win32/kernel.h>
#include <platform/win32/crt.h>
#include <platform/win32/messages.h>
#include <platform/win32/window.h>
#include <platform/win32/button.h>
#include <platform/win32/menu.h>
#include <platform/win32/controls.h>
#include <platform/win32/scroll.h>
#include <platform/win32/gdi.h>
#include <platform/win32/text.h>
#include <platform/win32/icon.h>
#include <platform/win32/resource.h>
#include <platform/win32/dialog.h>
#include <platform/win32/shell.h>
#include <platform/win32/sound.h>
