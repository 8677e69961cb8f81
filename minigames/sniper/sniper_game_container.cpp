/*
 * Steers the view by moving the target of a spring joint and letting physics pull the body after
 * it. Drag and gyroscope share one aim, xPos and yPos, kept in the range that TiltBounds gives: a
 * drag sets it outright, the gyroscope adds to it at each fixed step. While Recoil runs, the
 * shooting flag keeps both from writing the joint's target.
 */
#include "minigames/sniper/sniper_game_container.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/target_joint2d.h"
#include "engine/tween/tweens.h"
#include "minigames/sniper/sniper_game.h"

namespace {
constexpr float kKickFrequency = 2, kKickDamping = 0.1f, kKickDrop = 1, kKickTime = 0.25f;
constexpr float kHomeX = -10, kHomeTime = 3;
}  // namespace

void SniperGame_Container::Awake() {
    if (eng::Input* in = input()) in->SetGyroEnabled(true);
    myJoint = GetComponent<eng::TargetJoint2D>();
    if (myJoint) {
        orgFrequency = myJoint->Frequency;
        orgDamping = myJoint->DampingRatio;
    }
    eng::Vec2 at = object()->Position().xy();
    xPos = at.x;
    yPos = at.y;
    if (myJoint) myJoint->Target = at;
}

void SniperGame_Container::TiltBounds(eng::Vec2& _min, eng::Vec2& _max) const {
    SniperGame* game = SniperGame::Instance;
    if (game && game->PartII) {
        _min = {-10, -6};
        _max = {9, 6};
    } else {
        _min = {-7, -8.5f};
        _max = {7, 8.5f};
    }
}

void SniperGame_Container::OnPointerDown() {
    touchPos = PointerWorld();
    // The grip offset keeps the view from jumping to the finger: view at x 2 and finger at 5 give
    // -3, so a finger moved to 6 asks for 3.
    diff = object()->Position().xy() - touchPos;
}

void SniperGame_Container::OnPointerDrag() {
    SniperGame* game = SniperGame::Instance;
    if (!myJoint || !game || !game->GameRunning || !InputEnable) return;
    touchPos = PointerWorld();
    currentPos = touchPos + diff;
    // The drag steers the same target as the turn, within the same range: on a phone without a
    // gyroscope it is the only way to aim, so the view stays where the finger left it and the
    // next turn goes on from there.
    eng::Vec2 lo, hi;
    TiltBounds(lo, hi);
    currentPos.x = std::clamp(currentPos.x, lo.x, hi.x);
    currentPos.y = std::clamp(currentPos.y, lo.y, hi.y);
    xPos = currentPos.x;
    yPos = currentPos.y;
    // During a kick the aim still follows the finger, but the target is left alone so the drop
    // isn't overwritten.
    if (!shooting) myJoint->Target = currentPos;
}

void SniperGame_Container::FixedUpdate() {
    SniperGame* game = SniperGame::Instance;
    if (!game || !game->GameRunning || shooting || !InputEnable) return;
    RecieveInput();
}

void SniperGame_Container::RecieveInput() {
    eng::Input* in = input();
    if (!in || !myJoint) return;
    eng::Vec3 r = in->GyroRotationRateUnbiased();
    // A turn about y steers sideways, one about x steers up and down with its sign flipped: rates
    // x 0.2, y 0.4 move the aim by 0.2 and -0.1.
    gyroMovement = {r.y, -r.x};
    // Per step, not per second: the steps are fixed.
    xPos += kTurnGain * gyroMovement.x;
    yPos += kTurnGain * gyroMovement.y;
    eng::Vec2 lo, hi;
    TiltBounds(lo, hi);
    xPos = std::clamp(xPos, lo.x, hi.x);
    yPos = std::clamp(yPos, lo.y, hi.y);
    myJoint->Target = {xPos, yPos};
}

eng::Routine SniperGame_Container::Recoil() {
    if (!myJoint) co_return;
    shooting = true;
    myJoint->Frequency = kKickFrequency;
    myJoint->DampingRatio = kKickDamping;
    // Only the target drops, not yPos, so the next steering step writes the undisturbed aim back.
    myJoint->Target.y -= kKickDrop;
    co_await eng::WaitSeconds(kKickTime);
    shooting = false;
    myJoint->Frequency = orgFrequency;
    myJoint->DampingRatio = orgDamping;
}

void SniperGame_Container::GoToStartPos(float _delay) {
    eng::tw::Move(object(), eng::Vec3(kHomeX, yPos, object()->Position().z), kHomeTime)
        .SetEase(eng::tw::Ease::InOutSine)
        .SetDelay(_delay)
        .OnComplete([this] {
            // The aim takes over the place reached; otherwise the next step would steer from the
            // old x.
            eng::Vec2 at = object()->Position().xy();
            xPos = at.x;
            yPos = at.y;
            InputEnable = true;
        });
}

ENG_REGISTER_COMPONENT(SniperGame_Container)
