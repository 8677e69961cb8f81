// What the story and vent tests share beyond the harness: opening one scene template in the real
// game. Clicking through text and waiting for play are the harness's (ClickUntil, PlayIntro).
#pragma once
#include <memory>
#include <string>

#include "harness/game_harness.h"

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

}  // namespace story_test
