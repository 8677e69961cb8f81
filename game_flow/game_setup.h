// The one place that knows which engine modules the game runs on, shared by the app and the tests.
//
// Order of a run: create the Engine, create and Init the platform (it adds Input, Renderer and
// Audio), then AddGameModules, then load and instantiate "root.json", then InstallGame. The program
// splits Init into Open and OpenRenderer and loads (and PrepareStartScene) between the two.
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Content;
class Engine;
class Template;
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

// Makes the start scene's art now, on this thread and a few helpers, from the loaded root before
// any copy of it exists: the program does it on its loading thread while the window's renderer
// is made, so the first frame only uploads and draws. The art stays made while the handle lives.
// The scene is the --scene one, else the title: the sequencer's own StartScene is read only once
// the root exists, and a root that starts elsewhere just finds its art made at its first frame.
// With now false the art is only queued: a build without threads makes it in slices between frames.
std::shared_ptr<void> PrepareStartScene(eng::Content& content, const eng::Template& root, const GameOptions& options,
                                        bool now = true);
