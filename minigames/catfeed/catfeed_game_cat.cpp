/*
 * Swings the two paws in endless tweens and slides the cat sideways after the finger, within
 * kReach.
 */
#include "minigames/catfeed/catfeed_game_cat.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace {
constexpr float kPawWave = 0.3f;
constexpr float kPawBackAngle = -15, kPawFrontAngle = 30;

}  // namespace

void CatFeedGame_cat::MovePaws() {
    for (auto [paw, angle] : {std::pair{PawBack, kPawBackAngle}, std::pair{PawFront, kPawFrontAngle}}) {
        if (!paw) continue;
        // A repeated call must not leave two endless tweens turning one paw.
        eng::tw::KillAll(paw);
        eng::tw::LocalRotate(paw, angle, kPawWave)
            .SetEase(eng::tw::Ease::InOutSine)
            .SetLoops(-1, eng::tw::LoopType::Yoyo);
    }
}

// Keeps the gap between finger and cat, so grabbing it off-centre does not make it jump.
void CatFeedGame_cat::OnPointerDown() { offset = PointerWorld() - object()->Position().xy(); }

void CatFeedGame_cat::OnPointerDrag() {
    touchPos = PointerWorld();
    eng::Vec3 p = object()->Position();
    // A finger at 3 with an offset of 0.2 asks for 2.8 and gets 2.4.
    float targetX = eng::Clamp(touchPos.x - offset.x, -kReach, kReach);
    p.x += (targetX - p.x) * eng::SmoothShare(speed, eng::DeltaTime());
    object()->SetPosition(p);
}

ENG_REGISTER_COMPONENT(CatFeedGame_cat)
