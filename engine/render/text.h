// Text: a screen-space string in its RectTransform's rectangle: a Font at FontSize (canvas
// units), Color, Alignment, words wrapped to the rectangle's width. PreferredHeight() is the
// height the current string needs at the current width, in canvas units.
#pragma once
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/graphic.h"
#include "engine/render/text_block.h"

namespace eng {

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Graphic::DeclareFields(f);
        f("Text", &T::text)("Font", &T::font)("FontSize", &T::fontSize, Range{1, 500})("Alignment", &T::alignment)(
            "Wrap", &T::wrap);
    }

    // Height and width the current string needs, wrapped at the rectangle's current width, in
    // canvas units (0 without a font).
    float PreferredHeight();
    float PreferredWidth();

    void DrawUI(DrawList& list, const Rect& screenRect, float scale, float groupAlpha) override;

private:
    // Lays the text out at the pixel size the canvas draws it with; returns pixels per canvas unit.
    float LayoutForCanvas();
    TextBlock block_;
};

}  // namespace eng
