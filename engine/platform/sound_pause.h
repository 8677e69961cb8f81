// The sound's side of the pause, for the SDL platforms (desktop and browser): each frame it follows
// the game's pause state.
#pragma once
#include "engine/audio/audio.h"

namespace eng {

// Pauses or resumes every voice with the game; returns true on the frame play resumes (its step
// then takes no time from the pause). The event watch may have paused the sound already (going to
// the background) without the loop ever seeing the paused state, so held sound resumes too.
inline bool FollowPauseWithSound(Audio* audio, bool paused, bool& wasPaused) {
    const bool soundHeld = audio && audio->AllPaused();
    bool resumed = false;
    if (paused) {
        if (audio) audio->PauseAll();
    } else if (wasPaused || soundHeld) {
        if (audio) audio->ResumeAll();
        resumed = true;
    }
    wasPaused = paused;
    return resumed;
}

}  // namespace eng
