// Shared set-up of the service tests: the real root with an empty scene, so that the services are
// the test's alone.
#pragma once
#include "harness/game_harness.h"

inline GameHarness::Config Quiet() {
    GameHarness::Config c;
    c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};
    c.games = {"test/bare.json"};
    c.startScene = 0;
    return c;
}
