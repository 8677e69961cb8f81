/*
 * Fits a canvas laid out at a reference resolution to the actual screen and draws the object tree
 * beneath it, parents before children. DrawAll first points the list at screen pixels, then
 * DrawTree walks down with the alpha gathered so far, so a graphic gets the product of the enabled
 * groups on its own object and above. The list is not flushed here, so the last batch is still
 * pending on return.
 */
#include "engine/render/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphic.h"
#include "engine/render/rect_transform.h"

namespace eng {

float Canvas::ScaleFactor() const {
    const Screen& s = engine().screen;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blend width and height matching in log space, so halfway means the geometric mean.
    float lw = std::log2(float(s.width) / referenceResolution.x);
    float lh = std::log2(float(s.height) / referenceResolution.y);
    float m = Clamp01(matchWidthOrHeight);
    // With a 1080 by 1920 reference on a 2160 by 1920 screen, lw is 1 and lh is 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::Size() const {
    const Screen& s = engine().screen;
    float k = ScaleFactor();
    return {float(s.width) / k, float(s.height) / k};
}

void Canvas::DrawAll(DrawList& list) {
    float h = float(engine().screen.height);
    // Screen pixels (y up) to target pixels (y down).
    list.worldToPixel = {1, 0, 0, -1, 0, h};
    list.worldView = {0, 0, float(engine().screen.width), h};
    list.pixelsPerUnit = 1;
    DrawTree(object(), list, 1.0f);
}

void Canvas::DrawTree(Object* o, DrawList& list, float alpha) {
    if (!o->ActiveSelf()) return;
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    // Returning here skips the whole subtree, since alpha 0 would carry down to every child.
    if (alpha <= 0) return;
    float scale = ScaleFactor();
    for (auto& c : o->Components()) {
        auto* gr = dynamic_cast<Graphic*>(c.get());
        if (!gr || !gr->enabled()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        // A graphic without a RectTransform fills the whole canvas.
        Rect r = rt ? rt->CanvasRect() : Rect{0, 0, Size().x, Size().y};
        gr->DrawUI(list, {r.x * scale, r.y * scale, r.w * scale, r.h * scale}, scale, alpha);
    }
    for (auto& ch : o->Children()) DrawTree(ch.get(), list, alpha);
}

ENG_REGISTER_COMPONENT(Canvas)
ENG_REGISTER_COMPONENT(CanvasGroup)

}  // namespace eng
