// Shared set-up of the flow tests: the harness with the test scenes of tests/data/game_flow mounted
// as "test/", and short ways to reach the current scene's parts.
#pragma once
#include <string>
#include <vector>

#include "flow_test_game.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "services/input_handler.h"
#include "services/text_handler.h"

inline GameHarness::Config FlowConfig(std::vector<std::string> games, int start) {
    GameHarness::Config c;
    c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};
    c.games = std::move(games);
    c.startScene = start;
    return c;
}

inline FlowTestGame* CurrentGame(GameHarness& h) { return h.SceneComponent<FlowTestGame>(); }

// Steps until text is shown in full and its follow-up waits for a click (the writer queues it
// after the last letter's wait and one frame).
inline bool WaitForLine(GameHarness& h, const std::string& text, double maxSeconds = 5) {
    if (!h.WaitForText(text, maxSeconds)) return false;
    return h.RunUntil(
        [] {
            auto& click = InputHandler::Click;
            return !click.empty() && click.back().owner != TextHandler::Instance;
        },
        0.5);
}

// A press anywhere: the click catcher covers the screen.
inline void Click(GameHarness& h) {
    h.Tap({0, 0});
    h.Step();
}
