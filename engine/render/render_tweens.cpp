/*
 * Builds tweens of render properties by handing To an owner object, a getter, a setter, the end
 * value and the duration. The getter and setter reach the live component through a raw pointer, so
 * it must still exist whenever they are called. A null target gives an empty Tween.
 */
#include "engine/render/render_tweens.h"

#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/line_renderer.h"
#include "engine/render/rect_transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/value_tweens.h"

namespace eng::tw {

namespace {

// A float tween over anything with Alpha() / SetAlpha(); nothing for a null target.
template <class T>
Tween AlphaOf(T* t, float to, float duration) {
    // Checked first because t->object() is called right away, not when the tween runs.
    if (!t) return {};
    return To(
        t->object(), std::function<float()>([t] { return t->Alpha(); }), std::function<void(float)>([t](float a) { t->SetAlpha(a); }),
        to, duration);
}

}  // namespace

Tween Alpha(SpriteRenderer* r, float to, float duration) { return AlphaOf(r, to, duration); }
Tween Alpha(Graphic* g, float to, float duration) { return AlphaOf(g, to, duration); }
Tween Alpha(CanvasGroup* g, float to, float duration) { return AlphaOf(g, to, duration); }
Tween Alpha(TextMesh* t, float to, float duration) { return AlphaOf(t, to, duration); }
Tween Alpha(LineRenderer* l, float to, float duration) { return AlphaOf(l, to, duration); }

Tween ColorTo(SpriteRenderer* r, Color to, float duration) {
    if (!r) return {};
    // The setter writes the whole colour, so to.a counts as well: changing only the tint needs the
    // current alpha in it.
    return To(r->object(), std::function<Color()>([r] { return r->color; }),
              std::function<void(Color)>([r](Color c) { r->color = c; }), to, duration);
}

Tween ColorTo(Graphic* g, Color to, float duration) {
    if (!g) return {};
    return To(g->object(), std::function<Color()>([g] { return g->color; }),
              std::function<void(Color)>([g](Color c) { g->color = c; }), to, duration);
}

Tween MaterialFloat(SpriteRenderer* r, const std::string& property, float to, float duration) {
    if (!r) return {};
    // property is captured by copy, since the caller's string may be gone by the time the lambdas
    // run.
    return To(r->object(), std::function<float()>([r, property] { return r->GetFloat(property); }),
              std::function<void(float)>([r, property](float v) { r->SetFloat(property, v); }), to, duration);
}

Tween SizeDelta(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return {};
    // The value is added to the anchors' span and is not the final size: stretched across a 1080
    // wide parent, -80 ends at a width of 1000.
    return To(rt->object(), std::function<Vec2()>([rt] { return rt->sizeDelta; }),
              std::function<void(Vec2)>([rt](Vec2 v) { rt->sizeDelta = v; }), to, duration);
}

Tween AnchoredPosition(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return {};
    return To(rt->object(), std::function<Vec2()>([rt] { return rt->anchoredPosition; }),
              std::function<void(Vec2)>([rt](Vec2 v) { rt->anchoredPosition = v; }), to, duration);
}

}  // namespace eng::tw
