/*
 * Copies the window's CurrentDigit into its text mesh every frame, as "x12" for 12. It polls
 * through PrintGame::Instance, so nobody has to tell it of a change, and it falls back to 0 while
 * there is no game or window.
 */
#include "minigames/printer/print_game_counter.h"

#include <string>

#include "engine/render/text_mesh.h"
#include "minigames/printer/print_game.h"
#include "minigames/printer/print_game_window.h"

int PrintGame_counter::Digit() {
    PrintGame* game = PrintGame::Instance;
    return game && game->Window ? game->Window->CurrentDigit : 0;
}

void PrintGame_counter::Awake() {
    myTextMesh = GetComponent<eng::TextMesh>();
    if (myTextMesh) myTextMesh->text = std::to_string(Digit());
}

void PrintGame_counter::Update() {
    if (myTextMesh) myTextMesh->text = std::string("x").append(std::to_string(Digit()));
}

ENG_REGISTER_COMPONENT(PrintGame_counter)
