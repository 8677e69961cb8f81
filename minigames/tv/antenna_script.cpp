#include "minigames/tv/antenna_script.h"

#include <cmath>

#include "engine/core/engine.h"
#include "minigames/tv/tv_game.h"

namespace {
constexpr float kFullTurn = 360;
// The picture the player wins with must not have a rod across it: the wanted angle stays within
// this many degrees of straight up, where both rods clear the screen.
constexpr float kWantedSwing = 80;

float Repeat(float v, float length) { return v - std::floor(v / length) * length; }
}  // namespace

void AntennaScript::Reset() { GetRandomWantedAngle(); }

void AntennaScript::GetRandomWantedAngle() {
    WantedAngle = Repeat(engine().random.Range(-kWantedSwing, kWantedSwing), kFullTurn);
}

void AntennaScript::GetRandomRot() { SetAngle(engine().random.Range(0.0f, kFullTurn)); }

float AntennaScript::DeltaAngle(float _from, float _to) {
    float d = Repeat(_to - _from, kFullTurn);
    return d > 180 ? d - kFullTurn : d;
}

void AntennaScript::SetAngle(float z) {
    euler = {0, 0, z};
    object()->SetRotation(z);
    Distance = std::fabs(DeltaAngle(z, WantedAngle));
}

void AntennaScript::OnPointerDrag() {
    TvGame* game = TvGame::Instance;
    if (!game || !game->GameRunning) return;
    eng::Vec2 to = PointerWorld() - object()->Position().xy();
    if (to.Length() < 1e-4f) return;  // on the pivot itself the rod has no direction
    // The rod's up axis at angle z is (-sin z, cos z).
    float z = Repeat(std::atan2(-to.x, to.y) * eng::kRad2Deg, kFullTurn);
    SetAngle(z);
}

ENG_REGISTER_COMPONENT(AntennaScript)
