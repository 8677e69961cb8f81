// Image: a sprite stretched over its rectangle, or a plain rectangle of Color without one.
#pragma once
#include <memory>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace eng {

class Image : public Graphic {
public:
    std::shared_ptr<eng::Sprite> sprite;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Graphic::DeclareFields(f);
        f("Sprite", &T::sprite)("PreserveAspect", &T::preserveAspect);
    }

    void DrawUI(DrawList& list, const Rect& screenRect, float scale, float groupAlpha) override;
};

}  // namespace eng
