// Autoplay: a bot that plays the whole game through the real input path (touches, tilts and turns
// fed to eng::Input, never by calling handlers).
//
// Each frame, once its queued moves are done: when the click catcher waits with a handler, it taps
// the catcher (text). Otherwise the current scene's hook plays it where one is registered (the
// title's buttons; see game_flow/autoplay_hooks.h). While a mini-game's play runs, the game's own
// bot takes the turn (Real and Lose); the Skip bot, and a game without a bot of its own, press space
// once (the development win key) unless the scene's hook says the key wins nothing there.
// The end of every play is logged: "autoplay: NAME won in 6.2 s" (or "lost").
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>

#include "app/autoplay_mode.h"
#include "engine/core/ref.h"
#include "game_flow/autoplay_hooks.h"

namespace eng {
class Engine;
class Input;
}  // namespace eng
class GameScript;

class Autoplay final : private AutoplayMoves {
public:
    Autoplay(eng::Engine& engine, AutoplayMode mode);

private:
    struct Step {
        enum class Kind { Tap, Down, Move, Up, Tilt, Rotate, Wait } kind;
        double seconds = 0;
        eng::Vec3 to{};
    };

    void Feed();
    void FeedSkip();
    bool RunQueue();
    bool Begin(Step& s);
    bool Progress(Step& s, double t);
    void FollowPlay(GameScript* game);
    void LayDown();
    void Queue(Step s);
    void PressSpace();
    void FeedTouch(Step::Kind kind, eng::Vec2 world);

    void Tap(eng::Vec3 world, double pause) override;
    void Down(eng::Vec2 world) override;
    void MoveTo(eng::Vec2 world, double seconds) override;
    void Up() override;
    void Tilt(eng::Vec3 acceleration, double seconds) override;
    void Rotate(eng::Vec3 radiansPerSecond, double seconds) override;
    void Wait(double seconds) override;
    double Random(double lo, double hi) override;
    double Now() const override;
    double SeenAt() const override;
    bool Losing() const override { return mode == AutoplayMode::Lose; }
    bool FingerDown() const override { return queuedFingerDown; }
    void Note(const std::string& key, std::string value) override { notes[key] = std::move(value); }
    std::string Recall(const std::string& key) const override;

    eng::Engine& engine;
    eng::Input* input = nullptr;
    AutoplayMode mode;
    std::mt19937_64 random;
    std::map<std::string, std::string> notes;
    double nextActionTime = 0;

    // The moves under way and to come.
    std::deque<Step> queue;
    double stepStart = -1;   // when the front step began; < 0: not yet
    double legEnd = -1;      // when the leg of the path before it was meant to end; < 0: none
    eng::Vec2 moveFrom{};
    eng::Vec3 tiltFrom{};
    bool inTurn = false;       // a turn is queueing moves
    bool turnReacted = false;  // its reaction delay is queued
    int64_t lastTouchFrame = -1;
    eng::Vec2 finger{};
    bool fingerDown = false;
    bool queuedFingerDown = false;
    eng::Vec3 acceleration = kFlat;
    bool rotating = false;

    // The play being followed.
    eng::Ref<GameScript> game;
    std::unique_ptr<AutoplayBot> bot;
    bool running = false;
    bool winKeyPressed = false;
    double playStart = 0;
    std::string playName;

    // For Skip: the old bot's record of the last game seen.
    const GameScript* lastGame = nullptr;
    bool lastRunning = false;
};

// Adds the bot to the engine (needs the Input module; logs an error without it).
void AttachAutoplay(eng::Engine& engine, AutoplayMode mode = AutoplayMode::Real);
