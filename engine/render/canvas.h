// Canvas: the root of a tree of screen-space elements, drawn over every camera (an overlay).
//
// Its units follow a reference resolution scaled to the screen (by width, height, or a blend:
// MatchWidthOrHeight 0 = width, 1 = height). Canvases draw in SortingOrder; inside one, elements
// draw in tree order (later children on top). A CanvasGroup multiplies the alpha of its subtree.
#pragma once
#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace eng {

class DrawList;
class Graphic;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("ReferenceResolution", &T::referenceResolution, Range{1, 16384})("MatchWidthOrHeight", &T::matchWidthOrHeight)(
            "SortingOrder", &T::sortingOrder);
    }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own size in canvas units (the screen divided by the scale factor).
    Vec2 Size() const;
    // Canvas units to screen pixels (origin bottom left, y up) and back.
    Vec2 CanvasToScreen(Vec2 p) const { return p * ScaleFactor(); }
    Vec2 ScreenToCanvas(Vec2 p) const { return p / ScaleFactor(); }

    // Draws every active graphic under this canvas in tree order.
    void DrawAll(DrawList& list);

private:
    void DrawTree(Object* o, DrawList& list, float alpha);
};

// Multiplies the alpha of every graphic in its subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Alpha", &T::alpha);
    }
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

}  // namespace eng
