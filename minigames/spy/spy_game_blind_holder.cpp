#include "minigames/spy/spy_game_blind_holder.h"

#include <cmath>

#include "engine/core/engine.h"

namespace {
constexpr float kOpenTurn = 85;  // degrees about the slat's long axis
}

void SpyGame_blindHolder::Reset() {
    blindList.clear();
    for (auto& child : object()->Children()) blindList.push_back(child.get());
}

void SpyGame_blindHolder::RotateBlinds(float _openAmount) {
    // The view is flat: a slat turned about its long (x) axis shows as its height times the cosine.
    float height = std::cos(kOpenTurn * _openAmount * eng::kDeg2Rad);
    for (eng::Object* slat : blindList)
        if (slat) slat->localScale.y = height;
}
ENG_REGISTER_COMPONENT(SpyGame_blindHolder)
