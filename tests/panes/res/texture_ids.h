// Resource ids of the texture and caption suites.
#pragma once

#define IDI_CAPTION_TEST 7100
#define IDR_CAPTION_MENU 7102
