// Autoplay: a bot that plays the whole game as a player who always wins would, through the real
// input path (touches and keys fed to eng::Input, never by calling handlers).
//
// Each frame: when the click catcher is enabled and holds a handler, it taps the catcher. Otherwise
// the current scene's own hook plays it where one is registered (the title's buttons; see
// game_flow/autoplay_hooks.h); else, once a mini-game's GameRunning turns true, it presses space once
// (the development win key), unless the scene's hook says the key wins nothing there.
#pragma once
#include "game_flow/autoplay_hooks.h"

namespace eng {
class Engine;
class Input;
}  // namespace eng
class GameScript;

class Autoplay : private AutoplayMoves {
public:
    explicit Autoplay(eng::Engine& engine);

private:
    void Feed();
    void Tap(eng::Vec3 world, double pause) override;
    void PressSpace();

    eng::Engine& engine;
    eng::Input* input = nullptr;
    double nextActionTime = 0;
    const GameScript* lastGame = nullptr;
    bool lastRunning = false;
};

// Adds the bot to the engine (needs the Input module; logs an error without it).
void AttachAutoplay(eng::Engine& engine);
