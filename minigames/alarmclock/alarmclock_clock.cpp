/*
 * Runs the clock on two tracks that meet in Done: a routine that loops through fading the display
 * and beeping, and press handling that counts clicks. Reset fetches the parts and starts the loop.
 * The press that reaches ClicksNeeded sets Done, which ends the loop at its next check, and
 * reports to the game through CheckStatus.
 */
#include "minigames/alarmclock/alarmclock_clock.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/alarmclock/alarmclock_game.h"
#include "services/audio_handler.h"

namespace {
constexpr float kDisplayFade = 0.1f;
constexpr float kPressPitch = 1.0f;
constexpr float kReleasePitch = 0.8f;
}  // namespace

void Alarmclock_clock::Reset() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAudio = GetComponent<eng::AudioSource>();
    // Must be read while the resting sprite is still showing, because OnPointerUp puts this one
    // back after AltSprite.
    orgSprite = myRenderer ? myRenderer->sprite : nullptr;
    time = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    Clicks = 0;
    Done = false;
    held = false;
    StartRoutine(FlashDisplay());
}

void Alarmclock_clock::SetDisplayAlpha(float alpha, float duration) {
    auto* r = time ? time->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!r) return;
    eng::tw::Alpha(r, alpha, duration);
}

eng::Routine Alarmclock_clock::FlashDisplay() {
    // Done is tested once per full cycle, so a final press in the dark half still gets one more
    // beep and the fade back to lit.
    while (!Done) {
        SetDisplayAlpha(0, kDisplayFade);
        co_await eng::WaitSeconds(BeepDelay);
        PlaySound();
        SetDisplayAlpha(1, kDisplayFade);
        co_await eng::WaitSeconds(BeepDelay);
    }
    co_await eng::NextFrame();
}

void Alarmclock_clock::PlaySound() {
    if (!myAudio) return;
    int part = AlarmclockGame::Instance ? AlarmclockGame::Instance->Part : 0;
    auto& rnd = engine().random;
    // Any other Part leaves the pitch as it was.
    if (part == 1) myAudio->Pitch = rnd.Range(0.9f, 1.1f);
    else if (part == 2) myAudio->Pitch = rnd.Range(0.8f, 1.2f);
    myAudio->PlayOneShot(AlarmBlip);
}

void Alarmclock_clock::OnPointerDown() {
    AlarmclockGame* game = AlarmclockGame::Instance;
    if (!game || !game->GameRunning) return;
    held = true;
    ++Clicks;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(AlarmclockSwitch, kPressPitch, 0);
    if (myRenderer && AltSprite) myRenderer->sprite = AltSprite;
    if (Clicks >= game->ClicksNeeded) {
        Done = true;
        game->CheckStatus();
    }
}

void Alarmclock_clock::OnPointerUp() {
    // A press made outside play was never counted, so its release stays silent.
    if (!held) return;
    held = false;
    if (myRenderer) myRenderer->sprite = orgSprite;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(AlarmclockSwitch, kReleasePitch, 0);
}

ENG_REGISTER_COMPONENT(Alarmclock_clock)
