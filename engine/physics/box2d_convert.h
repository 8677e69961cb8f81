// Conversions between our types and Box2D's (internal to the physics module).
#pragma once
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

namespace eng::box2d_convert {

inline b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Whether a collider's object is on one of the mask's layers.
inline bool InMask(const Collider2D* c, int layerMask) {
    int layer = c->object()->layer;
    return layer < 0 || layer > 31 || ((unsigned(layerMask) >> unsigned(layer)) & 1u);
}

}  // namespace eng::box2d_convert
