/*
 * Runs the colleague as a small state machine over flags, with Update choosing the next routine.
 * Notice leads to Look, which sets Watching; once the blinds are shut, KeepWorking clears it.
 * Typing is a separate chain of arm tweens that Look pauses and KeepWorking resumes. StartChange,
 * called by the game, forces a last Look, after which the next closing swaps the sprite.
 */
#include "minigames/spy/spy_game_colleague.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/spy/spy_game.h"
#include "services/audio_handler.h"
#include "services/camera_handler.h"
#include "services/colors.h"

namespace {
constexpr float kEyeMove = 0.1f;
constexpr float kLastLookDelay = 0.15f;
}  // namespace

bool SpyGame_colleague::BlindsOpen() const {
    SpyGame* game = SpyGame::Instance;
    return game && game->BlindsOpen;
}

void SpyGame_colleague::Reset() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    leftArm = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    rightArm = object()->ChildCount() > 1 ? object()->Child(1) : nullptr;
    if (Eyes) Eyes->SetPosition(eyeWorkPos);
    Noticed = Waiting = Watching = Changing = Changed = false;
    Write();
}

void SpyGame_colleague::Write() {
    if (!leftArm || !rightArm) return;
    auto& rnd = engine().random;
    float a = rnd.Range(30.0f, 32.0f);
    float b = rnd.Range(9.0f, 11.0f);
    float t = rnd.Range(0.1f, 0.25f);
    using eng::tw::Ease;
    // Both arms swing one way for t, then back after a delay of t, so a stroke lasts 2t, 0.2 to
    // 0.5 s. Only the last tween calls Write again, which keeps a single chain running.
    eng::tw::LocalRotate(leftArm, a, t).SetEase(Ease::InOutSine);
    eng::tw::LocalRotate(rightArm, b, t).SetEase(Ease::InOutSine).OnComplete([this] { PlayKeyboardSfx(); });
    eng::tw::LocalRotate(leftArm, -b, t).SetEase(Ease::InOutSine).SetDelay(t).OnComplete([this] { PlayKeyboardSfx(); });
    eng::tw::LocalRotate(rightArm, -a, t).SetEase(Ease::InOutSine).SetDelay(t).OnComplete([this] { Write(); });
}

void SpyGame_colleague::PlayKeyboardSfx() {
    // With fewer than two clips the keyboard stays silent.
    if (KeyboardClicks.size() < 2 || !AudioHandler::Instance) return;
    AudioHandler::Instance->PlayFx(KeyboardClicks[size_t(engine().random.Range(0, int(KeyboardClicks.size()) - 1))], 1, 0);
}

void SpyGame_colleague::Update() {
    bool open = BlindsOpen();
    if (!Watching) {
        // Noticed stays set through Look's delay, so no second Notice starts before Watching is
        // true. Changing blocks it for good after the last look.
        if (open && !Noticed && !Changing) StartRoutine(Notice());
        return;
    }
    if (open) return;  // he keeps watching
    // Swapped only while the blinds are shut, so the player never sees it happen.
    if (Changing && !Changed) ChangeSprite();
    if (!Waiting) StartRoutine(KeepWorking());
}

eng::Routine SpyGame_colleague::Notice() {
    Noticed = true;
    float wait = engine().random.Range(0.4f, 2.4f);
    float seen = 0;
    while (seen < wait) {
        co_await eng::NextFrame();
        // Closing in time discards what he has seen so far; the next opening draws a new wait and
        // counts from zero.
        if (!BlindsOpen()) {
            Noticed = false;
            co_return;
        }
        seen += eng::DeltaTime();
    }
    co_await Look();
}

eng::Routine SpyGame_colleague::Look() {
    float delay = Changing ? kLastLookDelay : engine().random.Range(0.15f, 1.2f);
    // The hands stop before the delay, which gives the player 0.15 to 1.2 s of warning. Closing
    // the blinds now no longer prevents the look.
    eng::tw::PauseAll(leftArm);
    eng::tw::PauseAll(rightArm);
    co_await eng::WaitSeconds(delay);
    if (Eyes) eng::tw::Move(Eyes, eng::Vec3(eyeLookPos, Eyes->Position().z), kEyeMove);
    Watching = true;
    SetBackgroundColor(true);
}

eng::Routine SpyGame_colleague::KeepWorking() {
    // After the last look this wait is skipped and he goes straight back to typing.
    if (!Changing) {
        Waiting = true;
        Noticed = false;
        float wait = engine().random.Range(0.75f, 1.75f);
        float shut = 0;
        while (shut < wait) {
            co_await eng::NextFrame();
            // Opened too soon: Watching is still true, so he goes on staring, and clearing Waiting
            // lets the next closing start a fresh wait.
            if (BlindsOpen()) {
                Waiting = false;
                co_return;
            }
            shut += eng::DeltaTime();
        }
    }
    if (Eyes) eng::tw::Move(Eyes, eng::Vec3(eyeWorkPos, Eyes->Position().z), kEyeMove);
    eng::tw::ResumeAll(leftArm);
    eng::tw::ResumeAll(rightArm);
    Watching = false;
    Waiting = false;
    SetBackgroundColor(false);
}

void SpyGame_colleague::StartChange() {
    // A notice or a return to work under way would make him look up again after the change.
    StopAllRoutines();
    Noticed = false;
    Waiting = false;
    // Must be set before Look starts, because Look picks its short delay by this flag.
    Changing = true;
    StartRoutine(Look());
}

void SpyGame_colleague::ChangeSprite() {
    if (myRenderer && Bug) myRenderer->sprite = Bug;
    // A roach has no such eyes.
    if (Eyes) Eyes->SetActive(false);
    Changed = true;
}

void SpyGame_colleague::SetBackgroundColor(bool _red) {
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(_red ? Colors::Red : Colors::Green);
}

ENG_REGISTER_COMPONENT(SpyGame_colleague)
