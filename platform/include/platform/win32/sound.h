// Multimedia: playing WAVE sounds.
#pragma once

#include <platform/win32/types.h>

#define SND_SYNC 0x00000000u
#define SND_ASYNC 0x00000001u
#define SND_NODEFAULT 0x00000002u
#define SND_MEMORY 0x00000004u
#define SND_LOOP 0x00000008u
#define SND_NOSTOP 0x00000010u
#define SND_PURGE 0x00000040u
#define SND_NOWAIT 0x00002000u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u
#define SND_RESOURCE 0x00040004u

// Plays a WAVE sound: a file (SND_FILENAME, or no kind flag), a "WAVE" resource of `module`
// (SND_RESOURCE; NULL is the program), or an image in memory (SND_MEMORY). A new sound stops
// the one playing. SND_ASYNC returns at once; otherwise the call returns when the sound has
// played. A NULL name or SND_PURGE stops the sound and returns TRUE. FALSE, and nothing
// else, when the sound is missing or unreadable or there is no sound device. There are no
// system sounds (SND_ALIAS finds nothing, and no default sound stands in for a missing one);
// SND_LOOP plays once; SND_NOSTOP and SND_NOWAIT change nothing, as no call waits for a busy
// device.
BOOL PlaySoundA(LPCSTR name, HMODULE module, DWORD flags);
#define PlaySound PlaySoundA
