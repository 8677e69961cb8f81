#include "services/flashback.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

ENG_REGISTER_COMPONENT(Flashback)

void Flashback::Awake() {
    picture = GetComponent<eng::SpriteRenderer>();
}

void Flashback::ShowFlashback(float _showTime, float _zoom, float _delay) {
    if (showing) return;
    showing = true;
    object()->localScale = {_zoom, _zoom};
    eng::SpriteRenderer* pic = picture;
    eng::tw::DelayedCall(object(), _delay, [pic] {
        if (pic) pic->SetAlpha(1);
    });
    eng::tw::DelayedCall(object(), _delay + _showTime, [this, pic] {
        if (pic) pic->SetAlpha(0);
        showing = false;
    });
}
