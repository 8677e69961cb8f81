/*
 * Shows progress through the PIN by fading marker sprites, and signals failure or a retry through
 * the camera's background colour. The game calls ShowPin for a position and awaits HideAllPins
 * around a demonstration; these and HidePin go through FadeMarker, which keeps one fade per
 * marker.
 */
#include "minigames/cashmachine/cashmachine_screen.h"

#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/cashmachine/cashmachine_game.h"
#include "services/camera_handler.h"
#include "services/colors.h"

namespace {
constexpr float kMarkerFade = 0.25f;
constexpr float kBlinkInterval = 0.4f;
}  // namespace

int Cashmachine_screen::HideableCount() const {
    // The count is unsigned, so an empty holder is handled apart; subtracting 1 from 0 would wrap
    // round. Five children give four markers to hide.
    return CodeHolder && CodeHolder->ChildCount() > 0 ? int(CodeHolder->ChildCount()) - 1 : 0;
}

void Cashmachine_screen::FadeMarker(eng::Object* marker, float alpha, float duration) {
    auto* r = marker->GetComponent<eng::SpriteRenderer>();
    if (!r) return;
    // An older fade still running would go on changing the alpha against the new value, so it is
    // ended first, also when the alpha is set at once.
    eng::tw::KillAll(marker);
    if (duration <= 0) {
        r->SetAlpha(alpha);
        return;
    }
    eng::tw::Alpha(r, alpha, duration);
}

void Cashmachine_screen::ShowPin(int _pinNumber) {
    if (!CodeHolder || _pinNumber < 0 || _pinNumber >= int(CodeHolder->ChildCount())) return;
    FadeMarker(CodeHolder->Child(size_t(_pinNumber)), 1, kMarkerFade);
}

void Cashmachine_screen::HidePin() {
    for (int i = 0; i < HideableCount(); ++i) FadeMarker(CodeHolder->Child(size_t(i)), 0, 0);
}

eng::Routine Cashmachine_screen::HideAllPins() {
    for (int i = 0; i < HideableCount(); ++i) FadeMarker(CodeHolder->Child(size_t(i)), 0, kMarkerFade);
    // The fades run by themselves; this wait is what lets a caller continue only once they are
    // done.
    co_await eng::WaitSeconds(kMarkerFade);
    co_await eng::NextFrame();
}

void Cashmachine_screen::Blink() {
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(Colors::Red);
}

void Cashmachine_screen::Reset() {
    CancelInvoke();
    HidePin();
}

eng::Routine Cashmachine_screen::FirstFail() {
    InvokeRepeating([this] { Blink(); }, 0, kBlinkInterval);
    co_await eng::NextFrame();
}

eng::Routine Cashmachine_screen::Retry() {
    // The repeating blink has to stop before the green is set, or its next call would turn the
    // background red again.
    CancelInvoke();
    HidePin();
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(Colors::Green);
    if (CashmachineGame::Instance) StartRoutine(CashmachineGame::Instance->Retry());
    co_await eng::NextFrame();
}

ENG_REGISTER_COMPONENT(Cashmachine_screen)
