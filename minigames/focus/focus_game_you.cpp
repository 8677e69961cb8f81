/*
 * Keeps the picture of the eyes and the lid of the head in step with the game. Reset sets both for
 * a new play, OpenHead lifts the lid and calls the game's WordsGo when that is done, and each
 * right word then moves eyeNumber by one through Show.
 */
#include "minigames/focus/focus_game_you.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/focus/focus_game.h"

namespace {
constexpr float kLidUpY = 1, kOpenTime = 1;
}

void FocusGame_you::Awake() {
    if (object()->ChildCount() > 0) eyeRenderer = object()->Child(0)->GetComponent<eng::SpriteRenderer>();
    if (object()->ChildCount() > 1) head = object()->Child(1);
}

void FocusGame_you::Show(int number) {
    // Without pictures the upper bound below would be -1, so nothing is shown or stored.
    if (Eyes.empty()) return;
    eyeNumber = eng::Clamp(number, 0, int(Eyes.size()) - 1);
    if (eyeRenderer) eyeRenderer->sprite = Eyes[size_t(eyeNumber)];
}

void FocusGame_you::Reset() {
    FocusGame* game = FocusGame::Instance;
    Show(game && game->WakeUp ? int(Eyes.size()) - 1 : 0);
    if (!head) return;
    // A lift still under way would move the head again after it is put back below.
    eng::tw::KillAll(head);
    eng::Vec3 p = head->Position();
    head->SetPosition(eng::Vec3(p.x, 0, p.z));
    if (auto* r = head->GetComponent<eng::SpriteRenderer>()) r->SetAlpha(1);
}

void FocusGame_you::OpenHead() {
    if (!head) {
        if (FocusGame::Instance) FocusGame::Instance->WordsGo();
        return;
    }
    eng::tw::MoveY(head, kLidUpY, kOpenTime).SetEase(eng::tw::Ease::InOutSine);
    auto* r = head->GetComponent<eng::SpriteRenderer>();
    // Without a renderer there is nothing to fade, so an empty call of the same length stands in
    // and the words still wait for the lift.
    eng::tw::Tween fade = r ? eng::tw::Alpha(r, 0, kOpenTime) : eng::tw::DelayedCall(head, kOpenTime, [] {});
    fade.SetEase(eng::tw::Ease::InOutSine).OnComplete([] {
        if (FocusGame::Instance) FocusGame::Instance->WordsGo();
    });
}

void FocusGame_you::OpenEyes() { Show(eyeNumber - 1); }

void FocusGame_you::CloseEyes() { Show(eyeNumber + 1); }

ENG_REGISTER_COMPONENT(FocusGame_you)
