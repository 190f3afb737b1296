// The test driver of the headless screen: a person's mouse and keyboard, the windows they
// see, their pixels, and the messages flowing meanwhile. Tests say what a person does and
// sees; docs/testing.md shows the patterns.
#pragma once

#include <platform/testing/background_call.h>
#include <platform/testing/geometry.h>
#include <platform/testing/input.h>
#include <platform/testing/message_box.h>
#include <platform/testing/picture.h>
#include <platform/testing/screen.h>
#include <platform/testing/window.h>
