/*
 * Turns a held finger into stabs. While input is enabled, Update places the arm, fills or drains
 * StabValue, and calls Stab once it reaches 1. Stab queues the whole motion at once, as tweens and
 * delayed calls timed from StabSpeed; the end of the thrust reports to StabGame, and RemoveKnife
 * later pulls back, then either moves the marker to the next spot or withdraws the arm and ends
 * the game. The stabbing flag holds from Stab until the pull-out is done, blocking the charge and
 * pinning the arm to the marker.
 */
#include "minigames/stab/stab_game_arm.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/stab/stab_game.h"
#include "minigames/stab/stab_game_colleague.h"
#include "services/bar_handler.h"

namespace {
using eng::tw::Ease;
constexpr float kFollow = 10;  // closing rate towards the finger, per second
constexpr eng::Vec2 kHold{7, -2};  // the arm's place from the finger
constexpr float kMarkerFade = 0.5f;
constexpr float kMarkerAlpha = 0.8f;
constexpr float kWindUpTurn = -20;
constexpr float kWindUpScale = 1.1f, kThrustScale = 0.9f;
constexpr float kPause = 0.1f;
constexpr float kUnmask = 0.15f, kPullOut = 0.3f, kWithdraw = 1;

struct Offset {
    eng::Vec2 margin;
    float rotation;
};
// Where the arm sits against the marker at the end of each thrust, by stabs landed before it.
constexpr Offset kColleague[] = {{{6.55f, -2.2f}, 20}, {{6.8f, -0.25f}, 35}, {{6.65f, -0.8f}, 29}};
constexpr Offset kRoach[] = {{{6.4f, -2}, 20}, {{6.5f, 0}, 35}, {{6.7f, -0.8f}, 29}};
}  // namespace

void StabGame_arm::Reset() {
    StabValue = 0;
    armEndPos = {6, -4.25f};
    myRenderer = GetComponent<eng::SpriteRenderer>();
    // MaskKnife(true) returns the mask to this place, so Reset has to run while the mask is at
    // rest; in mid-stab it would store a shifted position.
    if (Mask) maskStartPos = Mask->localPosition.xy();
    maskEndPos = {-6.42f, 3.66f};
    touching = false;
    inputEnable = false;
    stabbing = false;
}

void StabGame_arm::Update() {
    StabGame* game = StabGame::Instance;
    if (!game || !game->GameRunning || !inputEnable) return;
    SetArmPos();
    if (PointerHeld()) GetDistance();
    else StabValue -= kIdleDrain * eng::DeltaTime();
    // Tested before the clamp: Stab zeroes StabValue, so the bar shows empty in the same frame.
    // During a stab neither branch above adds to the value, so a second one cannot start.
    if (StabValue >= 1) Stab();
    StabValue = std::clamp(StabValue, 0.0f, 1.0f);
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = StabValue;
}

void StabGame_arm::SetArmPos() {
    // The marker is faded out by now but still serves as the anchor, and the arm is set against it
    // every frame without easing.
    if (stabbing) {
        if (Target) object()->SetPosition(Target->Position().xy() + stabMargin);
        return;
    }
    // Only Reset clears touching, so after the first touch the arm keeps closing on the last
    // touchPos even with the finger lifted.
    if (!touching) return;
    eng::Vec2 at = object()->Position().xy();
    eng::Vec2 goal = touchPos + kHold;
    object()->SetPosition(eng::Vec2::Lerp(at, goal, eng::SmoothShare(kFollow, eng::DeltaTime())));
}

void StabGame_arm::GetDistance() {
    if (stabbing) return;
    touching = true;
    touchPos = PointerWorld();
    bool near = Target && eng::Vec2::Distance(touchPos, Target->Position().xy()) < kNear;
    // On the marker an empty charge fills in 1 / 0.5 = 2 seconds.
    StabValue += (near ? kChargeRate : -kOffDrain) * eng::DeltaTime();
}

// With StabSpeed 0.4 the wind-up ends at 0.2 s, the pause at 0.3 and the thrust at 0.5; the mask
// slides from 0.38 to 0.4, and RemoveKnife starts at 0.8. StabSpeed has to stay above kPause for
// the pull-out to start after the thrust has ended.
void StabGame_arm::Stab() {
    StabGame* game = StabGame::Instance;
    if (!game) return;
    float s = StabSpeed;
    stabbing = true;
    StabValue = 0;
    HideTarget();
    eng::tw::Rotate(object(), kWindUpTurn, s / 2).SetEase(Ease::InOutSine);
    eng::tw::Scale(object(), kWindUpScale, s / 2);
    // Hits is read before this stab scores, so the first stab takes row 0. The clamp follows
    // kStabs and not the table length: a kStabs above three needs more rows in both tables.
    int row = std::min(std::max(game->Hits, 0), StabGame::kStabs - 1);
    const Offset& o = (game->StabBug ? kRoach : kColleague)[row];
    stabMargin = o.margin;
    stabRotation = o.rotation;
    eng::tw::Rotate(object(), stabRotation, s / 2).SetEase(Ease::InBack).SetDelay(s / 2 + kPause);
    eng::tw::Scale(object(), kThrustScale, s / 2).SetDelay(s / 2 + kPause).OnComplete([] {
        if (StabGame* g = StabGame::Instance) g->RecieveScore();
    });
    eng::tw::DelayedCall(object(), s * 0.95f, [this] { MaskKnife(false); });
    eng::tw::DelayedCall(object(), 2 * s, [this] { RemoveKnife(); });
}

void StabGame_arm::RemoveKnife() {
    MaskKnife(true);
    eng::tw::Rotate(object(), 0, kPullOut).SetEase(Ease::OutBack);
    eng::tw::Scale(object(), 1.0f, kPullOut).OnComplete([this] {
        stabbing = false;
        StabGame* game = StabGame::Instance;
        if (game && game->Hits >= StabGame::kStabs) MoveHandOut();
        else SetTargetPos();
    });
}

void StabGame_arm::MaskKnife(bool _unmask) {
    if (!Mask) return;
    float s = StabSpeed;
    eng::tw::LocalMove(Mask, eng::Vec3(_unmask ? maskStartPos : maskEndPos, Mask->localPosition.z),
                       _unmask ? kUnmask : s * 0.05f);
}

void StabGame_arm::SetTargetPos() {
    StabGame* game = StabGame::Instance;
    if (!game || !game->Colleague || !Target) return;
    // Hits is also the number of the next stab, so its squirt gives the next spot. Without one the
    // marker is shown where it last was.
    if (eng::ParticleSystem* spot = game->Colleague->Squirt(game->Hits))
        Target->SetPosition(eng::Vec3(spot->object()->Position().xy(), Target->Position().z));
    ShowTarget();
}

void StabGame_arm::ShowTarget() {
    if (auto* r = Target ? Target->GetComponent<eng::SpriteRenderer>() : nullptr) eng::tw::Alpha(r, kMarkerAlpha, kMarkerFade);
}

void StabGame_arm::HideTarget() {
    if (auto* r = Target ? Target->GetComponent<eng::SpriteRenderer>() : nullptr) eng::tw::Alpha(r, 0, kMarkerFade);
}

void StabGame_arm::ChangeSprite(int _sprite) {
    if (myRenderer && _sprite >= 0 && _sprite < int(BloodyHands.size())) myRenderer->sprite = BloodyHands[size_t(_sprite)];
}

void StabGame_arm::MoveHandIn() {
    SetTargetPos();
    inputEnable = true;
    StabGame* game = StabGame::Instance;
    if (game && game->Colleague) {
        game->Colleague->MoveRandom();
        game->Colleague->Rotate();
    }
}

void StabGame_arm::MoveHandOut() {
    // Otherwise Update would go on pulling the arm towards touchPos, against the withdrawal tween.
    inputEnable = false;
    eng::tw::Move(object(), eng::Vec3(armEndPos, object()->Position().z), kWithdraw)
        .SetEase(Ease::InOutSine)
        .OnComplete([] {
            if (StabGame* g = StabGame::Instance) g->EndGame();
        });
}

ENG_REGISTER_COMPONENT(StabGame_arm)
