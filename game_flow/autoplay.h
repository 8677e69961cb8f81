// Autoplay: a bot that plays the whole game as a player who always wins would, through the real
// input path (touches and keys fed to eng::Input, never by calling handlers).
//
// Each frame: when the click catcher is enabled and holds a handler, it taps the catcher; once a
// mini-game's GameRunning turns true it presses space once (the development win key); on the title
// screen it presses "Continue" if that button can be pressed, else "Newgame" and then "Yes".
// Cutscenes end themselves, so they get no space key.
#pragma once

namespace eng {
class Engine;
class Input;
class Object;
}  // namespace eng
class GameScript;

class Autoplay {
public:
    explicit Autoplay(eng::Engine& engine);

    // Taps, presses and button choices made so far (for tests and the log).
    int Actions() const { return actions; }

private:
    void Feed();
    bool PlayTitle(eng::Object* scene);
    void TapWorld(float x, float y);
    void PressSpace();

    eng::Engine& engine;
    eng::Input* input = nullptr;
    double nextActionTime = 0;
    const GameScript* lastGame = nullptr;
    bool lastRunning = false;
    int actions = 0;
};

// Adds the bot to the engine (needs the Input module; logs an error without it).
void AttachAutoplay(eng::Engine& engine);
