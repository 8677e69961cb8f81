#include "minigames/cook/cook_game_hand.h"

#include "engine/core/engine.h"

namespace {
constexpr float kLean = 0.1f;   // target shift per step per g of tilt
constexpr float kReach = 0.3f;  // farthest the hand goes from rest, per axis
}  // namespace

void CookGame_hand::Reset() {
    object()->SetPosition(StartPos);
    xPos = StartPos.x;
    yPos = StartPos.y;
}

void CookGame_hand::MoveHand(eng::Vec2 _movement) {
    xPos = eng::Clamp(xPos + _movement.x * kLean, StartPos.x - kReach, StartPos.x + kReach);
    yPos = eng::Clamp(yPos + _movement.y * kLean, StartPos.y - kReach, StartPos.y + kReach);
    // A step's worth of the way there: the hand lags well behind the tilt.
    eng::Vec2 now = object()->Position().xy();
    eng::Vec2 to = eng::Vec2::Lerp(now, {xPos, yPos}, engine().FixedDeltaTime());
    object()->SetPosition(eng::Vec3(to, object()->Position().z));
}

ENG_REGISTER_COMPONENT(CookGame_hand)
