/*
 * Counts resets and starts for the tests to check, and sends scripted and test-driven endings
 * alike through EndPlay.
 */
#include "flow_test_game.h"

#include "engine/core/engine.h"
#include "game_flow/intro_outro.h"

ENG_REGISTER_COMPONENT(FlowTestGame)

void FlowTestGame::Reset() {
    ++resets;
    eng::Log(SceneName() + " = TESTRESET");
}

void FlowTestGame::StartGame() {
    GameScript::StartGame();
    ++starts;
    if (EndAfter >= 0) End(WinByItself, EndAfter);
}

void FlowTestGame::End(bool win, float delay) {
    EndPlay(win, delay);
}
