// SpriteMask: a rectangle (its sprite's, under its object's transform) that sprites with a
// MaskInteraction are clipped against. Every enabled mask on an active object counts; a sprite
// "inside" shows where any mask covers it, a sprite "outside" where none does.
#pragma once
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteMask : public Component {
public:
    std::shared_ptr<eng::Sprite> sprite;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Sprite", &T::sprite);
    }

    // The mask's corners in world units, counter-clockwise; all equal (empty) without a sprite.
    std::array<Vec2, 4> WorldQuad() const;
};

}  // namespace eng
