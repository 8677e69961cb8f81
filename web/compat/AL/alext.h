// The browser's OpenAL (Web Audio) has no alext.h; the game uses only the device pause extension,
// which it does offer through alcGetProcAddress.
#pragma once
#include <AL/alc.h>

typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice* device);
