/*
 * Fits an engine with the modules the game runs on and applies the start-scene choice.
 * AddGameModules supplies the Content that PrepareStartScene asks for art, while InstallGame
 * writes to the sequencer, whose Start reads the value, so it must run before that.
 */
#include "game_flow/game_setup.h"

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/platform.h"
#include "engine/settings/settings.h"
#include "engine/tween/tweens.h"
#include "game_flow/assists.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/options.h"

// The build names both folders; these are only for builds that do not.
#ifndef DD_CONTENT_DIR
#define DD_CONTENT_DIR ""
#endif
#ifndef DD_INSTALLED_CONTENT_DIR
#define DD_INSTALLED_CONTENT_DIR ""
#endif

// A module the engine already holds is kept, so a caller can add its own first; with a Content
// already there, options.contentDir goes unused. The two run-wide resets happen regardless.
eng::Content& AddGameModules(eng::Engine& engine, const GameOptions& options) {
    GameManager::FirstStart = true;
    Assists::ResetRun();
    std::string settingsPath = options.settingsPath.empty() ? eng::DefaultSettingsPath() : options.settingsPath;
    if (!engine.Module<eng::Settings>()) engine.AddModule<eng::Settings>(settingsPath);
    // Before the options, which switch it on or off.
    if (!engine.Module<eng::Haptics>()) engine.AddModule<eng::Haptics>();
    if (!engine.Module<Options>()) engine.AddModule<Options>(Options::PathBeside(settingsPath));
    if (!engine.Module<eng::Tweens>()) engine.AddModule<eng::Tweens>();
    if (!engine.Module<eng::Physics2D>()) engine.AddModule<eng::Physics2D>();
    if (auto* content = engine.Module<eng::Content>()) return *content;
    return engine.AddModule<eng::Content>(
        eng::FindContentDir(options.contentDir, DD_CONTENT_DIR, DD_INSTALLED_CONTENT_DIR));
}

void InstallGame(eng::Engine& engine, const GameOptions& options) {
    if (options.startScene) {
        // The number is not range-checked here: ActivateScene logs one that has no scene and falls
        // back to scene 0 if that exists.
        if (SceneHandler_new::Instance) SceneHandler_new::Instance->StartScene = *options.startScene;
        else engine.LogError("--scene: the root scene has no SceneHandler_new");
    }
}

std::shared_ptr<void> PrepareStartScene(eng::Content& content, const eng::Template& root, const GameOptions& options,
                                        bool now) {
    const int scene = options.startScene.value_or(0);
    // Scene 3 is looked up as the games field's name followed by "[3]"; no match gives a null
    // handle.
    const eng::Template* first = root.NamedSeparately(std::string(SceneHandler_new::kGamesField) + "[" + std::to_string(scene) + "]");
    return first ? content.Use(*first, now) : nullptr;
}
