// LetterScript: one typed letter on the report; it picks its glyph when it is made. The last
// sprite of the list is never picked (kept for a blank).
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}

class LetterScript : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> LetterSprites;
    eng::SpriteRenderer* myRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("LetterSprites", &T::LetterSprites);
    }
    void Awake() override;
    void PickLetter();
};
