// The one place that knows which engine modules the game runs on, shared by the app and the tests.
//
// Order of a run: create the Engine, create and Init the platform (it adds Input, Renderer and
// Audio), then AddGameModules, then load and instantiate "root.json", then InstallGame.
#pragma once
#include <optional>
#include <string>

namespace eng {
class Content;
class Engine;
}  // namespace eng

struct GameOptions {
    std::string settingsPath;  // the settings store file ("" = the per-user default)
    std::string contentDir;    // the content folder ("" = the usual search)
    std::optional<int> startScene;  // start here instead of the sequencer's StartScene
};

// Adds the settings store, tweens, 2D physics and the content module, and resets the game's
// run-wide state (GameManager::FirstStart), so that a second engine in one process starts clean.
// Returns the content module.
eng::Content& AddGameModules(eng::Engine& engine, const GameOptions& options);

// Per-run settings of the game, after the root scene exists and before the first frame: the start
// scene from the command line. (The program attaches its autoplay bot right after.)
void InstallGame(eng::Engine& engine, const GameOptions& options);
