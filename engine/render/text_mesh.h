// TextMesh: a text label in the world, sorted with the sprites. CharacterSize is the height of a
// line in world units; Alignment places the block around the object's position (MiddleCenter:
// centred on it). WrapWidth > 0 wraps lines at that many world units.
#pragma once
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/renderable.h"
#include "engine/render/text_block.h"

namespace eng {

class TextMesh : public Renderable {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float characterSize = 0.5f;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float wrapWidth = 0;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Renderable::DeclareFields(f);
        f("Text", &T::text)("Font", &T::font)("CharacterSize", &T::characterSize, Range{0.01, 10})("Color", &T::color)(
            "Alignment", &T::alignment)("WrapWidth", &T::wrapWidth, Range{0, 100});
    }

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The block's size in world units for the current string.
    Vec2 Size();

    void Draw(DrawList& list) override;

private:
    void Layout();
    TextBlock block_;
};

}  // namespace eng
