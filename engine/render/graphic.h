// Graphic: the base of screen-space elements drawn by a Canvas (Image, Text). Each draws in the
// rectangle of the RectTransform on its object, tinted by Color.
#pragma once
#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace eng {

class DrawList;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Color", &T::color);
    }

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Draws into screenRect (pixels, origin bottom left), with the groups' alpha multiplied in.
    // scale is the canvas's pixels per canvas unit.
    virtual void DrawUI(DrawList& list, const Rect& screenRect, float scale, float groupAlpha) = 0;
};

}  // namespace eng
