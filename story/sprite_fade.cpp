/*
 * Sets or tweens a sprite's alpha, looking the renderer up on each call.
 */
#include "story/sprite_fade.h"

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

void SetSpriteAlpha(eng::Object* o, float alpha) {
    if (auto* r = o ? o->GetComponent<eng::SpriteRenderer>() : nullptr) r->SetAlpha(alpha);
}

eng::tw::Tween FadeSprite(eng::Object* o, float alpha, float time) {
    auto* r = o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!r) return {};
    // Both lambdas hold a raw pointer, so the renderer must stay alive while the tween runs.
    return eng::tw::To(o, [r] { return r->Alpha(); }, [r](float a) { r->SetAlpha(a); }, alpha, time);
}
