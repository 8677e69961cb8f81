/*
 * Tints the sprite red through two shader values: the colour is set once, the amount changes over
 * time. Flash is a coroutine that needs the renderer found in Awake, and both of its paths bring
 * the amount back to 0 when they run to the end.
 */
#include "services/sprite_flash_script.h"

#include "engine/render/sprite_renderer.h"
#include "services/colors.h"
#include "services/options.h"

ENG_REGISTER_COMPONENT(SpriteFlashScript)

namespace {
constexpr float kHalfFlash = 0.05f;
constexpr float kSoftAmount = 0.3f;
}

void SpriteFlashScript::Awake() { myRenderer = GetComponent<eng::SpriteRenderer>(); }

eng::Routine SpriteFlashScript::Flash(int _numbersOfFlashes) {
    if (!myRenderer) co_return;
    myRenderer->SetColor("_FlashColor", Colors::Red);
    const Options* options = Options::Of(engine());
    if (options && options->ReduceFlashing()) {
        // Softer: one faint tint for the whole time the flashes would take.
        myRenderer->SetFloat("_FlashAmount", kSoftAmount);
        // Lasts as long as the full flashes would: three take 2 * 0.05 * 3 = 0.3 s.
        co_await eng::WaitSeconds(2 * kHalfFlash * _numbersOfFlashes);
        myRenderer->SetFloat("_FlashAmount", 0);
        co_return;
    }
    for (int i = 0; i < _numbersOfFlashes; ++i) {
        // Starting each round untinted keeps successive flashes apart.
        myRenderer->SetFloat("_FlashAmount", 0);
        co_await eng::WaitSeconds(kHalfFlash);
        myRenderer->SetFloat("_FlashAmount", 1);
        co_await eng::WaitSeconds(kHalfFlash);
    }
    // The last round ends fully tinted, so the tint is cleared here.
    myRenderer->SetFloat("_FlashAmount", 0);
}
