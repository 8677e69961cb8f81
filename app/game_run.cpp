#include "app/game_run.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/autoplay.h"
#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings.h"
#include "services/colors.h"
#include "services/options.h"
#include "services/pause_menu.h"

namespace app {

namespace {

eng::EngineConfig ConfigFor(const Options& o) {
    eng::EngineConfig cfg;
    cfg.seed = o.seed;
    cfg.logTime = o.logTime;
    return cfg;
}

std::unique_ptr<eng::Platform> PlatformFor(eng::Engine& engine, const Options& o) {
    if (o.headless) return eng::Platform::CreateHeadless(engine);
#if defined(__EMSCRIPTEN__)
    return eng::Platform::CreateWeb(engine);
#else
    return eng::Platform::CreateDesktop(engine);
#endif
}

constexpr float kPortrait = 9.0f / 16.0f;

}  // namespace

GameRun::GameRun(const Options& options) : options_(options), engine_(ConfigFor(options)) {
    // Redirected, standard output is held in blocks: a run that is killed would leave an empty
    // log, and errors (unbuffered, on stderr) would come out ahead of the lines before them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

GameRun::~GameRun() {
    // A load still running holds references into the engine's modules.
    if (loading_.valid()) loading_.wait();
}

bool GameRun::Fail(const std::string& error) {
    engine_.LogError(error);
    std::fflush(stdout);
    exitCode_ = 1;
    return false;
}

bool GameRun::Start() {
    platform_ = PlatformFor(engine_, options_);
    std::string error;
    if (!platform_->Open(error)) return Fail(error);

    game_.settingsPath = options_.settingsPath;
    game_.contentDir = options_.contentDir;
    game_.startScene = options_.scene;
    content_ = &AddGameModules(engine_, game_);
    // Headless runs draw only for screenshots: a picture is made when it is first drawn.
    if (options_.headless) content_->SetPrepareAhead(false);
    // The next scenes' art waits for the window's first frame, whose making needs every core.
    else if (content_->Threaded()) content_->HoldBackground(true);

    const bool headless = options_.headless;
    if (content_->Threaded()) {
        // The templates load on a thread of their own while the window's renderer is made (the
        // graphics driver's slowest step); the window knows its pixel density already. Then the
        // start scene's art is made on that thread, so the first frame only uploads and draws.
        loading_ = std::async(std::launch::async, [this, headless] {
            auto root = content_->Load("root.json");
            if (!headless) startArt_ = PrepareStartScene(*content_, *root, game_);
            return root;
        });
    }
    if (!platform_->OpenRenderer(error)) return Fail(error);
    if (!content_->Threaded()) {
        // One thread: the templates load now, and the start scene's art is made in slices, a
        // frame at a time, so that the page keeps answering.
        try {
            root_ = content_->Load("root.json");
            if (!headless) startArt_ = PrepareStartScene(*content_, *root_, game_, false);
        } catch (const eng::ContentError& e) {
            return Fail(e.what());
        }
        warming_ = !headless;
        return warming_ || FinishLoading();
    }
    // Content slower than the renderer (a slow phone's storage): the window shows the title's red
    // inside the bars meanwhile, not black.
    if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        platform_->PresentFirstFrame(options_.scene.value_or(0) != 0 ? Colors::Black : Colors::Red, Colors::Black, kPortrait);
    return FinishLoading();
}

bool GameRun::FinishLoading() {
    if (loading_.valid()) {
        try {
            root_ = loading_.get();
        } catch (const eng::ContentError& e) {
            return Fail(e.what());
        }
    }
    if (!options_.inputScript.empty()) {
        try {
            eng::InputScript::Load(options_.inputScript).Attach(engine_);
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }
    try {
        root_->Instantiate(nullptr);
        InstallGame(engine_, game_);
        AttachAutoplay(engine_, options_.autoplay);
    } catch (const eng::ContentError& e) {
        return Fail(e.what());
    }
    if (!options_.until.empty())
        engine_.onLog = [this](const std::string& line) {
            if (line.find(options_.until) != std::string::npos) untilSeen_ = true;
        };
    taken_.assign(options_.screenshots.size(), false);
    running_ = true;
    return true;
}

// Screenshots are taken after the first frame whose game time reaches their time.
void GameRun::TakeDueScreenshots() {
    auto* renderer = engine_.Module<eng::Renderer>();
    const bool drawFirst = !platform_->HasWindow();
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
        if (taken_[i] || engine_.UnscaledTime() + 1e-9 < options_.screenshots[i].time) continue;
        taken_[i] = true;
        if (!renderer) continue;
        if (drawFirst) renderer->RenderFrame();
        if (!renderer->SaveScreenshot(options_.screenshots[i].path))
            engine_.LogError("could not write the screenshot " + options_.screenshots[i].path);
    }
}

bool GameRun::Frame() {
    if (warming_) {
        if (!platform_->PollEvents()) return false;
        if (content_->PrepareSome(kSliceBudgetMs)) {
            platform_->PresentFirstFrame(options_.scene.value_or(0) != 0 ? Colors::Black : Colors::Red, Colors::Black, kPortrait);
            return true;
        }
        warming_ = false;
        if (!FinishLoading()) return false;
    }
    if (!running_ || engine_.QuitRequested() || !platform_->PollEvents()) return false;
    if (platform_->Paused()) {
        wasAway_ = true;
        platform_->Present();
        return true;
    }
    // Back from the background or from another window: the player finds the pause panel.
    if (wasAway_ && PauseMenu::Instance) PauseMenu::Instance->Open();
    wasAway_ = false;
    // A save on its way to lasting storage: the game goes on once it is there.
    if (platform_->Holding()) {
        platform_->Present();
        return true;
    }
    engine_.Step(platform_->FrameDelta());
    // The start scene holds its own use of its art now (one that starts elsewhere lets go).
    startArt_.reset();
    TakeDueScreenshots();
    // The frame that ends a limited run is not shown: the window closes at once, and showing it
    // would only wait for the display. Paused frames count: a run's limit is the time it ran.
    if (untilSeen_ || (options_.seconds >= 0 && engine_.UnscaledTime() + 1e-9 >= options_.seconds)) return false;
    platform_->Present();
    if (!firstShown_) {
        firstShown_ = true;
        content_->HoldBackground(false);
    }
    // Without a worker thread the next scene's art is made here, a slice a frame.
    if (!content_->Threaded()) content_->PrepareSome(kSliceBudgetMs);
    return true;
}

int GameRun::Finish() {
    std::fflush(stdout);
    return exitCode_;
}

void GameRun::SaveForExit() {
    if (auto* store = engine_.Module<eng::Settings>(); store && store->Dirty()) store->Flush();
    // The lines read since the last scene change wait in memory; the options' store is its own.
    if (::Options* options = ::Options::Of(engine_)) options->WriteSeenLines();
    std::fflush(nullptr);
}

}  // namespace app
