// The game as the app runs it, started at the end screen: the real root scene with the end screen
// as the scene to start with. Shared by the end-screen benchmarks.
#pragma once
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "game_flow/game_setup.h"
#include "game_flow/scene_handler_new.h"

namespace bench {

inline constexpr int kEndScene = 65;

// An engine that keeps its log to itself (the benchmarks print their own lines).
inline eng::EngineConfig QuietConfig() {
    eng::EngineConfig c;
    c.echoLog = false;
    return c;
}

// A settings file in the temporary folder, removed again when done.
struct TempSettings {
    explicit TempSettings(const std::string& name) : path((std::filesystem::temp_directory_path() / name).string()) {}
    ~TempSettings() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;
    std::string path;
};

// Loads the root scene and installs the game with the end screen first, its settings in a fresh
// file at settingsPath. Calls fail with the reason when the content does not load.
inline void StartAtEndScreen(eng::Engine& engine, const std::string& settingsPath,
                             const std::function<void(const std::string&)>& fail) {
    std::filesystem::remove(settingsPath);
    GameOptions options;
    options.settingsPath = settingsPath;
    options.contentDir = DD_CONTENT_DIR;
    options.startScene = kEndScene;
    eng::Content& content = AddGameModules(engine, options);
    try {
        content.Load("root.json")->Instantiate(nullptr);
        SceneHandler_new* seq = SceneHandler_new::Instance;
        if (!seq) return fail("root.json has no scene sequencer");
        if (seq->Games.size() <= size_t(kEndScene)) seq->Games.resize(kEndScene + 1);
        seq->Games[kEndScene] = content.Load("scenes/endscreen.json");
    } catch (const std::exception& e) {
        return fail(std::string("content: ") + e.what());
    }
    InstallGame(engine, options);
}

}  // namespace bench
