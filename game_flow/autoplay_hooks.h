// How the autoplay bot gets past a scene that the space key (the development win key) does not win.
// A scene's component registers the hook of its class next to its ENG_REGISTER_COMPONENT:
//
//   const autoplay_hooks::Registrar<CutScene> kAutoplay({.winKey = false});  // it ends by itself
//   const autoplay_hooks::Registrar<TitleScreen> kAutoplay({.turn = PressAButton});
//
// The bot lives with the program (app/); this layer only keeps the hooks, so that neither knows
// the other's classes.
#pragma once
#include <functional>

#include "engine/core/math.h"

namespace eng {
class Component;
}

// What a hook may ask of the bot.
class AutoplayMoves {
public:
    // Taps a point of the world, then gives the game `pause` seconds before the bot acts again.
    virtual void Tap(eng::Vec3 world, double pause) = 0;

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

namespace autoplay_hooks {

// Registers the hook of every component that `matches` accepts.
void Add(std::function<bool(const eng::Component&)> matches, AutoplayHook hook);
// The hook registered for c's class, or null.
const AutoplayHook* Find(const eng::Component& c);

template <class T>
struct Registrar {
    explicit Registrar(AutoplayHook hook) {
        Add([](const eng::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, std::move(hook));
    }
};

}  // namespace autoplay_hooks
