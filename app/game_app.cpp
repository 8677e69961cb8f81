#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <future>

#include "app/autoplay.h"
#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "game_flow/game_setup.h"
#include "services/colors.h"
#include "services/pause_menu.h"

namespace app {

namespace {

// Screenshots are taken after the first frame whose game time reaches their time.
void TakeDueScreenshots(eng::Engine& engine, const Options& o, std::vector<bool>& taken, bool drawFirst) {
    auto* renderer = engine.Module<eng::Renderer>();
    for (size_t i = 0; i < o.screenshots.size(); ++i) {
        if (taken[i] || engine.UnscaledTime() + 1e-9 < o.screenshots[i].time) continue;
        taken[i] = true;
        if (!renderer) continue;
        if (drawFirst) renderer->RenderFrame();
        if (!renderer->SaveScreenshot(o.screenshots[i].path))
            engine.LogError("could not write the screenshot " + o.screenshots[i].path);
    }
}

}  // namespace

int RunGame(const Options& o) {
    eng::EngineConfig cfg;
    cfg.seed = o.seed;
    cfg.logTime = o.logTime;
    eng::Engine engine(cfg);

    auto platform = o.headless ? eng::Platform::CreateHeadless(engine) : eng::Platform::CreateDesktop(engine);
    std::string error;
    if (!platform->Open(error)) {
        engine.LogError(error);
        return 1;
    }

    GameOptions game;
    game.settingsPath = o.settingsPath;
    game.contentDir = o.contentDir;
    game.startScene = o.scene;
    eng::Content& content = AddGameModules(engine, game);

    // The templates load on a thread of their own while the window's renderer is made (the
    // graphics driver's slowest step); the window knows its pixel density already. Then the start
    // scene's art is made on that thread, so the first frame only uploads and draws (headless
    // runs draw only when asked).
    std::shared_ptr<void> startArt;
    auto loading = std::async(std::launch::async, [&content, &game, &startArt, headless = o.headless] {
        auto root = content.Load("root.json");
        if (!headless) startArt = PrepareStartScene(content, *root, game);
        return root;
    });
    if (!platform->OpenRenderer(error)) {
        engine.LogError(error);
        return 1;
    }
    // Content slower than the renderer (a slow phone's storage): the window shows the title's red
    // inside the bars meanwhile, not black.
    if (loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        constexpr float kPortrait = 9.0f / 16.0f;
        platform->PresentFirstFrame(o.scene.value_or(0) != 0 ? Colors::Black : Colors::Red, Colors::Black, kPortrait);
    }
    std::shared_ptr<eng::Template> root;
    std::string loadError;
    try {
        root = loading.get();
    } catch (const eng::ContentError& e) {
        loadError = e.what();
    }

    if (!o.inputScript.empty()) {
        try {
            eng::InputScript::Load(o.inputScript).Attach(engine);
        } catch (const std::exception& e) {
            engine.LogError(e.what());
            return 1;
        }
    }

    try {
        if (!root) throw eng::ContentError(loadError);
        root->Instantiate(nullptr);
        InstallGame(engine, game);
        AttachAutoplay(engine, o.autoplay);
    } catch (const eng::ContentError& e) {
        engine.LogError(e.what());
        std::fflush(stdout);
        return 1;
    }

    bool untilSeen = false;
    if (!o.until.empty())
        engine.onLog = [&](const std::string& line) {
            if (line.find(o.until) != std::string::npos) untilSeen = true;
        };

    std::vector<bool> taken(o.screenshots.size(), false);
    bool wasAway = false;
    while (!engine.QuitRequested() && platform->PollEvents()) {
        if (platform->Paused()) {
            wasAway = true;
            platform->Present();
            continue;
        }
        // Back from the background or from another window: the player finds the pause panel.
        if (wasAway && PauseMenu::Instance) PauseMenu::Instance->Open();
        wasAway = false;
        engine.Step(platform->FrameDelta());
        // The start scene holds its own use of its art now (one that starts elsewhere lets go).
        startArt.reset();
        TakeDueScreenshots(engine, o, taken, !platform->HasWindow());
        // The frame that ends a limited run is not shown: the window closes at once, and showing it
        // would only wait for the display. Paused frames count: a run's limit is the time it ran.
        if (untilSeen || (o.seconds >= 0 && engine.UnscaledTime() + 1e-9 >= o.seconds)) break;
        platform->Present();
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace app
