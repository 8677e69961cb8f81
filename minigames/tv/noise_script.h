// NoiseScript: the snow over the TV's screen. Its texture holds more snow the higher up it is
// read, and the reception decides how high: the worse it is, the thicker the snow. It flickers
// sideways every frame, and lies still and clear once the picture is clean.
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {
class Material;
class SpriteRenderer;
}  // namespace eng

class NoiseScript : public eng::Component {
public:
    std::shared_ptr<eng::Sprite> Texture;  // the snow
    eng::Material* material = nullptr;     // the layer's own material

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Texture", &T::Texture);
    }

    // Takes its material and shows the snow.
    void Start() override;
    // Flicker and thickness by the distance.
    void Update() override;
};
