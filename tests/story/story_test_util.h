// Small steps the story and vent tests share: clicking through text with real taps on the click
// catcher, waiting for a scene's play to begin, and the scene object's controller.
#pragma once
#include <memory>
#include <string>

#include "game_flow/game_script.h"
#include "harness/game_harness.h"
#include "services/input_handler.h"
#include "services/text_handler.h"

namespace story_test {

// The real game with this scene template at scene number `number`, after its first frame.
inline std::unique_ptr<GameHarness> Open(const std::string& scene, int number = 1) {
    GameHarness::Config c;
    c.scene = scene;
    c.sceneNumber = number;
    auto h = std::make_unique<GameHarness>(c);
    if (h->Loaded()) h->Step();
    return h;
}

// Whether the click catcher is up and a press would do something.
inline bool CatcherWaits() {
    return InputHandler::Instance && InputHandler::Instance->IsEnabled() && !InputHandler::Click.empty();
}

// Taps the middle of the screen whenever the catcher waits, until cond holds (false on timeout).
template <class Cond>
bool ClickUntil(GameHarness& h, Cond cond, double maxSeconds) {
    double end = h.Time() + maxSeconds;
    while (h.Time() < end) {
        if (cond()) return true;
        if (CatcherWaits()) {
            h.Tap({0, 0});
            h.Step(3);
        } else {
            h.Step();
        }
    }
    return cond();
}

// Clicks through the intro until the scene's game runs.
inline bool PlayIntro(GameHarness& h, GameScript* game, double maxSeconds = 30) {
    return ClickUntil(h, [game] { return game->GameRunning; }, maxSeconds);
}

// Steps until the text box shows exactly this line (false on timeout).
inline bool WaitForText(GameHarness& h, const std::string& line, double maxSeconds) {
    return h.RunUntil([&] { return TextHandler::Instance && TextHandler::Instance->ShownText() == line; }, maxSeconds);
}

}  // namespace story_test
