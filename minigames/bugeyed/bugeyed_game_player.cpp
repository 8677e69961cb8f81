/*
 * Moves the man in two independent ways: a routine swings his legs, while Update steers and tilts
 * his body. Each frame touchX starts as his own position, MoveTowards may replace it with the
 * pointer's, and RotatePlayer leans him by the gap that is left.
 */
#include "minigames/bugeyed/bugeyed_game_player.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "minigames/bugeyed/bugeyed_game.h"

namespace {
constexpr float kStep = 0.4f;
constexpr float kLookAhead = 10;  // how far ahead he looks when he leans
}  // namespace

void BugEyedGame_Player::Reset() {
    leftLeg = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    rightLeg = object()->ChildCount() > 1 ? object()->Child(1) : nullptr;
    if (!leftLeg || !rightLeg) return;
    leftLeg->localPosition.y = legStartPos;
    rightLeg->localPosition.y = legEndPos;
    StartRoutine(MoveLegs());
}

eng::Routine BugEyedGame_Player::MoveLegs() {
    for (;;) {
        BugEyedGame* game = BugEyedGame::Instance;
        if (!game || game->GameComplete || !leftLeg || !rightLeg) co_return;
        eng::tw::LocalMoveY(rightLeg, legStartPos, kStep).SetEase(eng::tw::Ease::InOutSine);
        // Only the left leg is awaited; the right one takes the same kStep, so both arrive
        // together and a full cycle lasts 0.8 s.
        co_await eng::tw::LocalMoveY(leftLeg, legEndPos, kStep).SetEase(eng::tw::Ease::InOutSine);
        eng::tw::LocalMoveY(rightLeg, legEndPos, kStep).SetEase(eng::tw::Ease::InOutSine);
        co_await eng::tw::LocalMoveY(leftLeg, legStartPos, kStep).SetEase(eng::tw::Ease::InOutSine);
    }
}

void BugEyedGame_Player::Update() {
    // With no pointer held, or before the game runs, the gap stays zero and RotatePlayer brings
    // him back upright.
    touchX = object()->Position().x;
    // On every device the pointer is the first finger, so one of the two is enough.
    if (input() && input()->TouchCount() > 0) MovePlayerTouch();
    else if (PointerHeld()) MovePlayerMouse();
    RotatePlayer();
}

void BugEyedGame_Player::MovePlayerTouch() {
    touchPos = input()->GetTouch(0).position;
    MoveTowards(touchPos);
}

void BugEyedGame_Player::MovePlayerMouse() { MoveTowards(input()->PointerPosition()); }

void BugEyedGame_Player::MoveTowards(eng::Vec2 screenPos) {
    BugEyedGame* game = BugEyedGame::Instance;
    if (!game || !game->GameRunning) return;
    touchX = eng::Clamp(engine().screen.ScreenToWorld(screenPos).x, -kReach, kReach);
    eng::Vec3 p = object()->Position();
    p.x += (touchX - p.x) * eng::SmoothShare(speed, eng::DeltaTime());
    object()->SetPosition(p);
}

void BugEyedGame_Player::RotatePlayer() {
    // Straight ahead is 90 degrees, hence the subtraction. A target 1 unit to the right gives
    // atan2(10, 1), about 84.3, and so a lean of about -5.7 degrees.
    float target = std::atan2(kLookAhead, touchX - object()->Position().x) * 180.0f / 3.14159265f - 90;
    float r = object()->localRotation;
    object()->localRotation = r + (target - r) * eng::SmoothShare(speed, eng::DeltaTime());
}

ENG_REGISTER_COMPONENT(BugEyedGame_Player)
