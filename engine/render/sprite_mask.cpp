#include "engine/render/sprite_mask.h"

#include "engine/render/quad_geometry.h"

namespace eng {

std::array<Vec2, 4> SpriteMask::WorldQuad() const {
    if (!sprite) return {};
    Affine m = FastWorldMatrix(object());
    Vec2 h = sprite->Size() * 0.5f;
    std::array<Vec2, 4> q{m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}), m.Apply({-h.x, h.y})};
    // A mirrored transform turns the corners clockwise; the clipper wants them counter-clockwise.
    if (m.a * m.d - m.b * m.c < 0) std::swap(q[1], q[3]);
    return q;
}

ENG_REGISTER_COMPONENT(SpriteMask)

}  // namespace eng
