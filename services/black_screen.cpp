/*
 * Runs both fades through one coroutine that tweens the image's alpha, waits for the same time and
 * then sets Active, so a caller can await the fade or watch the flag.
 */
#include "services/black_screen.h"

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/tweens.h"

ENG_REGISTER_COMPONENT(BlackScreen)

void BlackScreen::Awake() {
    image = GetComponent<eng::Image>();
    Active = true;
}

eng::Routine BlackScreen::FadeIn(float _time) { return Fade(1, _time, true); }

eng::Routine BlackScreen::FadeOut(float _time) { return Fade(0, _time, false); }

eng::Routine BlackScreen::Fade(float to, float _time, bool active) {
    if (eng::Image* img = image) {
        // A fade started while another runs takes over from wherever the alpha stands.
        eng::tw::KillAll(object());
        eng::tw::Alpha(img, to, _time);
    }
    // The wait also runs without an image, so callers keep their timing.
    co_await eng::WaitSeconds(_time);
    Active = active;
    co_await eng::NextFrame();
}
