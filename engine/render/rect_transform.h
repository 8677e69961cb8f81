// RectTransform: the rectangle of a screen-space element, relative to its parent's rectangle.
//
// Units are those of the root Canvas (its reference resolution, e.g. 1080 x 1920, scaled to the
// screen). The anchors are fractions of the parent rectangle; the pivot is a fraction of this
// rectangle; AnchoredPosition moves the pivot from the anchors' reference point and SizeDelta is
// what the rectangle adds to the anchors' span. The object's local scale scales it about the pivot.
#pragma once
#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("AnchorMin", &T::anchorMin)("AnchorMax", &T::anchorMax)("Pivot", &T::pivot)(
            "AnchoredPosition", &T::anchoredPosition)("SizeDelta", &T::sizeDelta);
    }

    // The rectangle in canvas units (origin at the canvas's lower left), scale included.
    Rect CanvasRect() const;
    // Width and height in canvas units, before the object's scale (what text wraps in).
    Vec2 Size() const;
    // The rectangle in screen pixels (origin bottom left, y up).
    Rect ScreenRect() const;
    // The nearest Canvas at or above this object, or null.
    Canvas* RootCanvas() const;

    // Makes the rectangle a stretched one filling its parent (anchors 0..1, no size delta).
    void StretchToParent();
};

}  // namespace eng
