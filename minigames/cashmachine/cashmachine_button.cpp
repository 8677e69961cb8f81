/*
 * Handles one key in two ways. A player's press goes from OnPointerDown through TestButton to
 * ButtonPress, which reports the result to the game; a demonstration awaits Flash, which gives the
 * same light and tone but reports nothing. Both compare or sound the key by myValue, its index in
 * the game's Buttons.
 */
#include "minigames/cashmachine/cashmachine_button.h"

#include <algorithm>

#include "engine/input/haptics.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/cashmachine/cashmachine_game.h"
#include "services/audio_handler.h"

namespace {
// Each key sounds a little higher than the one before it.
constexpr float kPitchStepPerKey = 1.0f / 20.0f;
}  // namespace

void Cashmachine_button::Start() { FindParts(); }

void Cashmachine_button::FindParts() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    number = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    myValue = object()->SiblingIndex();
    if (CashmachineGame* game = CashmachineGame::Instance) {
        auto& keys = game->Buttons;
        auto it = std::find(keys.begin(), keys.end(), object());
        // ButtonOrder stores indices into Buttons, so this index must win over the sibling index,
        // which only serves a key that the list lacks.
        if (it != keys.end()) myValue = int(it - keys.begin());
    }
    pressed = false;
    ready = true;
}

void Cashmachine_button::OnPointerDown() {
    CashmachineGame* game = CashmachineGame::Instance;
    // Keys that stay on when time runs out must not end the game a second time.
    if (pressed || !game || !game->GameRunning) return;
    // Stays set until ButtonPress has waited pressedTime, so a second press on a key still down is
    // ignored.
    pressed = true;
    eng::Haptics::Hit("key");
    TestButton();
}

void Cashmachine_button::TestButton() {
    if (!ready) FindParts();
    CashmachineGame* game = CashmachineGame::Instance;
    if (!game) return;
    size_t at = size_t(std::max(game->PositionInSequence, 0));
    // Settled before the routine starts, since CorrectButtonPress moves the position on. A
    // position past the end of the order counts as wrong.
    bool correct = at < game->ButtonOrder.size() && game->ButtonOrder[at] == myValue;
    StartRoutine(ButtonPress(correct));
}

void Cashmachine_button::SetLabel(eng::Vec2 local) {
    if (number) number->localPosition = eng::Vec3(local, number->localPosition.z);
}

void Cashmachine_button::PlayTone() {
    // Key 0 plays at pitch 1 and key 9 at 1.45.
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(CorrectPressSfx, 1 + float(myValue) * kPitchStepPerKey, 0);
}

eng::Routine Cashmachine_button::ButtonPress(bool _correct) {
    SetLabel(unpressedPos);
    CashmachineGame* game = CashmachineGame::Instance;
    if (_correct) {
        if (myRenderer) myRenderer->sprite = CorrectSprite;
        PlayTone();
        if (game) game->CorrectButtonPress();
    } else {
        if (myRenderer) myRenderer->sprite = IncorrectSprite;
        if (game) game->IncorrectButtonPress();
    }
    co_await eng::WaitSeconds(pressedTime);
    pressed = false;
    if (myRenderer) myRenderer->sprite = UnpressedSprite;
    SetLabel(pressedPos);
    co_await eng::NextFrame();
}

eng::Routine Cashmachine_button::Flash() {
    // A demonstration may reach the key before its Start has run.
    if (!ready) FindParts();
    if (myRenderer) myRenderer->sprite = CorrectSprite;
    SetLabel(unpressedPos);
    PlayTone();
    co_await eng::WaitSeconds(pressedTime);
    if (myRenderer) myRenderer->sprite = UnpressedSprite;
    SetLabel(pressedPos);
    co_await eng::NextFrame();
}

ENG_REGISTER_COMPONENT(Cashmachine_button)
