/*
 * Maps a dialog button's role to a call on the game's window and swaps its sprite while pressed.
 * Press starts the look as a routine and then calls the window at once, without waiting for the
 * look to end; with no window neither happens.
 */
#include "minigames/printer/print_game_button.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_window.h"

namespace {
constexpr float kPressedTime = 0.1f;
}

void PrintGame_button::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    orgSprite = myRenderer ? myRenderer->sprite : nullptr;
}

void PrintGame_button::Press() {
    PrintGame_window* window = PrintGame::Instance ? PrintGame::Instance->Window : nullptr;
    if (!window) return;
    // The look first: the action may end the game, and the press should still show.
    switch (Action) {
        case Role::Print:
            StartRoutine(ShowAltSprite(false));
            window->Print();
            break;
        case Role::Order:
            StartRoutine(ShowAltSprite(true));
            window->Order();
            break;
        case Role::Increase:
            StartRoutine(ShowAltSprite(false));
            window->Increase();
            break;
        case Role::Decrease:
            StartRoutine(ShowAltSprite(false));
            window->Decrease();
            break;
        // The default, for a button whose content sets no Action.
        case Role::None:
            eng::LogError("PrintGame_button: " + object()->name + " has no Action");
            break;
    }
}

eng::Routine PrintGame_button::ShowAltSprite(bool _stayAlt) {
    if (!myRenderer) co_return;
    if (AltSprite) myRenderer->sprite = AltSprite;
    if (_stayAlt) co_return;
    co_await eng::WaitSeconds(kPressedTime);
    // orgSprite was taken in Awake, not at the press, so a second press within 0.1 s can't store
    // the pressed look as the normal one.
    myRenderer->sprite = orgSprite;
}

ENG_REGISTER_COMPONENT(PrintGame_button)
