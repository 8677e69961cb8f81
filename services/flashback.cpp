#include "services/flashback.h"

#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "services/options.h"

ENG_REGISTER_COMPONENT(Flashback)

namespace {
// Reduced flashing: how strong and how slow the picture comes and goes.
constexpr float kSoftAlpha = 0.3f;
constexpr float kSoftFade = 0.2f;
}  // namespace

void Flashback::Awake() {
    picture = GetComponent<eng::SpriteRenderer>();
}

void Flashback::ShowFlashback(float _showTime, float _zoom, float _delay) {
    if (showing) return;
    showing = true;
    object()->localScale = {_zoom, _zoom};
    eng::SpriteRenderer* pic = picture;
    const Options* options = Options::Of(engine());
    if (options && options->ReduceFlashing()) {
        // The player asked for softer flashes: a faint picture that fades in and out.
        eng::tw::DelayedCall(object(), _delay, [pic] {
            if (pic) eng::tw::Alpha(pic, kSoftAlpha, kSoftFade);
        });
        eng::tw::DelayedCall(object(), _delay + _showTime + kSoftFade, [this, pic] {
            if (pic) eng::tw::Alpha(pic, 0, kSoftFade).OnComplete([this] { showing = false; });
            else showing = false;
        });
        return;
    }
    eng::tw::DelayedCall(object(), _delay, [pic] {
        if (pic) pic->SetAlpha(1);
    });
    eng::tw::DelayedCall(object(), _delay + _showTime, [this, pic] {
        if (pic) pic->SetAlpha(0);
        showing = false;
    });
}
