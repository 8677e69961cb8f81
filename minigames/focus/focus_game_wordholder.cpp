/*
 * Lays words side by side from a starting point, then tweens the whole row across the screen.
 * Reset has to come before Go, because it measures the width that Go uses.
 */
#include "minigames/focus/focus_game_wordholder.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "minigames/focus/focus_game.h"
#include "minigames/focus/focus_game_word.h"

void FocusGame_wordholder::Reset() {
    eng::Vec3 p = object()->Position();
    wordStartPos = {kFirstWordX, p.y};
    SpawnWords();
    // Must follow SpawnWords, which has advanced wordStartPos.x past the last word: 5.375 there
    // gives a width of 8.1875.
    myWidth = wordStartPos.x + kScreenEdge;
    p.x = GoLeft ? kScreenEdge : -myWidth;
    object()->SetPosition(p);
}

void FocusGame_wordholder::SpawnWords() {
    FocusGame* game = FocusGame::Instance;
    if (!game || !Word || game->WordHolders.empty()) return;
    // Whole division: 13 words over 4 rows give 3 each, and the last word stays unused.
    size_t count = game->Words.size() / game->WordHolders.size();
    for (size_t i = 0; i < count; ++i) {
        eng::Object* o = Word->Instantiate(eng::Vec3(wordStartPos, object()->Position().z), object());
        auto* word = o->GetComponent<FocusGame_word>();
        wordStartPos.x += word ? word->CollWidth : 1.0f;
    }
}

void FocusGame_wordholder::Go(float _time) {
    eng::tw::MoveX(object(), GoLeft ? -myWidth : kScreenEdge, _time).OnComplete([] {
        if (FocusGame::Instance) FocusGame::Instance->CheckWin();
    });
}

ENG_REGISTER_COMPONENT(FocusGame_wordholder)
