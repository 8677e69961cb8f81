// How the autoplay bot gets past each scene. A scene's component registers next to its
// ENG_REGISTER_COMPONENT either a hook (menus, scenes that play themselves) or, for a mini-game, a
// bot of its own that plays it by a player's input:
//
//   const autoplay_hooks::Registrar<CutScene> kAutoplay({.winKey = false});  // it ends by itself
//   const autoplay_hooks::Registrar<TitleScreen> kAutoplay({.turn = PressAButton});
//   const autoplay_hooks::BotRegistrar<DoorGame, DoorBot> kBot;     // minigames/door/door_bot.cpp
//
// The bot lives with the program (app/); this layer only keeps the hooks and bots, so that
// neither knows the other's classes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Component;
}

// What a hook or a bot may ask of the bot: only what a person holding the phone can do. Moves
// are queued and carried out one after another in game time; a bot's turn comes again once the
// last of them is done. The first move queued in a turn waits for the bot's reaction delay (seeded,
// a fraction of a second), as a person reacts to what he saw. Positions are in world units.
class AutoplayMoves {
public:
    // A tap (down this frame, up the next), then `pause` seconds before anything else.
    virtual void Tap(eng::Vec3 world, double pause) = 0;
    // One finger: down at a point, gliding to a point over `seconds` (fed every frame), up where it is.
    virtual void Down(eng::Vec2 world) = 0;
    virtual void MoveTo(eng::Vec2 world, double seconds) = 0;
    virtual void Up() = 0;
    // Tilts the phone over `seconds` until the accelerometer reads `acceleration` (m/s^2 with gravity,
    // device axes: x right, y up the screen, z out of it); it stays so until the next tilt. Flat on
    // its back it reads kFlat. Play's end lays it flat again.
    virtual void Tilt(eng::Vec3 acceleration, double seconds) = 0;
    // Turns the phone at `radiansPerSecond` about the device axes for `seconds`, then holds it still.
    virtual void Rotate(eng::Vec3 radiansPerSecond, double seconds) = 0;
    // Does nothing for `seconds`.
    virtual void Wait(double seconds) = 0;

    // The bot's own seeded random numbers in [lo, hi) (the game's random source stays untouched).
    virtual double Random(double lo, double hi) = 0;
    // Game time now (the time of the player's look at the scene, not of the queued moves).
    virtual double Now() const = 0;
    // The game time of the picture the player looks at: the last frame's. Looks that measure a speed
    // are stamped with it, or uneven frames misjudge the speed.
    virtual double SeenAt() const = 0;
    // Whether the bot plays to lose (--autoplay=lose). A player of a chore that cannot be lost wins.
    virtual bool Losing() const = 0;
    // Whether the finger is down (between Down and Up, counting queued moves).
    virtual bool FingerDown() const = 0;
    // What the player remembers from scene to scene while the bot runs (a PIN he was shown).
    virtual void Note(const std::string& key, std::string value) = 0;
    virtual std::string Recall(const std::string& key) const = 0;  // "" when never noted

    static constexpr eng::Vec3 kFlat{0, 0, -9.81f};

    // Down at the first point, through the rest (time split by distance), up at the last.
    void Drag(const std::vector<eng::Vec2>& path, double seconds);
    // A quick stroke from one point to another, released in motion.
    void Flick(eng::Vec2 from, eng::Vec2 to, double seconds = 0.12) { Drag({from, to}, seconds); }
    // A finger held still on a point for `seconds`.
    void Hold(eng::Vec2 world, double seconds);
    void Tap(eng::Vec2 world, double pause = 0.05) { Tap(eng::Vec3{world.x, world.y, 0}, pause); }

protected:
    ~AutoplayMoves() = default;
};

struct AutoplayHook {
    // When set, the scene is played by this alone, each turn the bot may act (a menu's buttons).
    std::function<void(eng::Component&, AutoplayMoves&)> turn = nullptr;
    // Whether the win key ends the scene's play once it runs; false for scenes that end by
    // themselves or have nothing to win.
    bool winKey = true;
};

// A mini-game's own bot. The bot makes one when the game's play first runs and drops it when the
// scene goes; Turn is called whenever the bot is free to act while play runs (GameRunning). It reads
// only what a player sees (the positions and looks of the scene's objects) and answers with moves.
class AutoplayBot {
public:
    virtual ~AutoplayBot() = default;
    virtual void Turn(eng::Component& game, AutoplayMoves& moves) = 0;
};

// The typed base most bots use: Play gets the game's controller.
template <class G>
class AutoplayBotOf : public AutoplayBot {
public:
    void Turn(eng::Component& game, AutoplayMoves& moves) final { Play(static_cast<G&>(game), moves); }

protected:
    virtual void Play(G& game, AutoplayMoves& moves) = 0;
};

namespace autoplay_hooks {

using Matcher = std::function<bool(const eng::Component&)>;
using BotFactory = std::function<std::unique_ptr<AutoplayBot>()>;

// Registers the hook of every component that `matches` accepts.
void Add(Matcher matches, AutoplayHook hook);
// The hook registered for c's class, or null.
const AutoplayHook* Find(const eng::Component& c);
// Registers the bot of every game controller that `matches` accepts.
void AddBot(Matcher matches, BotFactory make);
// A new bot for game controller c, or null when none is registered.
std::unique_ptr<AutoplayBot> MakeBot(const eng::Component& c);

template <class T>
bool Is(const eng::Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

template <class T>
struct Registrar {
    explicit Registrar(AutoplayHook hook) { Add(Is<T>, std::move(hook)); }
};

template <class G, class P>
struct BotRegistrar {
    BotRegistrar() {
        AddBot(Is<G>, [] { return std::unique_ptr<AutoplayBot>(std::make_unique<P>()); });
    }
};

}  // namespace autoplay_hooks
