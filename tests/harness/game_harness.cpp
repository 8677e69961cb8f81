/*
 * Builds a headless game around one engine and drives it frame by frame for the tests.
 * Construction runs through Build, which sets up the platform, settings, content, scene list and
 * autoplay in that order and reports trouble as a test failure instead of throwing for content
 * errors. Afterwards input is queued on eng::Input and takes effect only when Step advances the
 * engine, so the waiting helpers are loops of Step plus a condition. Limits are measured on the
 * engine's unscaled clock. Lookups go through the game's singletons, which are shared by the whole
 * process.
 */
#include "harness/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/autoplay.h"
#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings.h"
#include "game_flow/game_script.h"
#include "game_flow/game_setup.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "services/options.h"
#include "services/input_handler.h"
#include "services/text_handler.h"

#ifndef DD_CONTENT_DIR
#define DD_CONTENT_DIR "content"
#endif
#ifndef DD_TEST_OUT
#define DD_TEST_OUT "test-output"
#endif

namespace {

// Process id plus counter keeps names apart between parallel test processes and within one. Only
// the parent folder is created; the returned path itself does not exist yet unless an earlier run
// left it.
std::string FreshTempPath(const std::string& stem) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() / "dd-tests";
    std::filesystem::create_directories(dir);
    return (dir / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
}

// A folder whose entries link to the real content's entries, plus the mounts.
std::string MirrorContent(const std::vector<std::pair<std::string, std::string>>& mounts) {
    namespace fs = std::filesystem;
    std::string dir = FreshTempPath("content");
    fs::create_directories(dir);
    for (auto& entry : fs::directory_iterator(DD_CONTENT_DIR))
        fs::create_directory_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    // A mount must not reuse the name of a real content entry: that link already exists, and this
    // overload throws when it cannot create one.
    for (auto& [name, target] : mounts) fs::create_directory_symlink(target, fs::path(dir) / name);
    return dir;
}

int g_liveHarnesses = 0;  // the game's singletons allow one at a time

}  // namespace

GameHarness::GameHarness() { Build(Config{}); }

GameHarness::GameHarness(Config config) { Build(config); }

void GameHarness::Build(const Config& config) {
    // The failure is only recorded; building goes on, and the destructor takes the count down
    // again.
    if (++g_liveHarnesses > 1) ADD_FAILURE() << "two GameHarness alive at once: the game's singletons clash";
    eng::EngineConfig ec;
    ec.seed = config.seed;
    ec.echoLog = config.echoLog;
    engine_ = std::make_unique<eng::Engine>(ec);
    // Hooked up before the platform and content start, so lines logged while loading get a time
    // too. The lambda holds this, which is why the destructor clears it.
    engine_->onLog = [this](const std::string& line) { timedLog_.emplace_back(line, engine_->Time()); };

    platform_ = eng::Platform::CreateHeadless(*engine_);
    std::string error;
    if (!platform_->Init(error)) {
        ADD_FAILURE() << "headless platform: " << error;
        return;
    }
    frame_ = config.frame > 0 ? config.frame : kFrame;
    // Both sizes must be positive; giving only one leaves the default surface.
    if (config.screenWidth > 0 && config.screenHeight > 0) {
        auto* r = engine_->Module<eng::Renderer>();
        if (!r || !r->UseSoftwareTarget(config.screenWidth, config.screenHeight)) {
            ADD_FAILURE() << "a " << config.screenWidth << " x " << config.screenHeight << " screen: "
                          << (r ? r->LastError() : "no renderer");
            return;
        }
        // The density follows the height alone: 1920 pixels give 192, whatever the width.
        r->SetPixelDensity(float(config.screenHeight) / 10.0f);
    }
    settingsPath_ = config.settingsPath;
    if (settingsPath_.empty()) {
        settingsPath_ = FreshTempPath("settings") + ".json";
        // A process id can come round again, so a leftover file of the same name is removed;
        // otherwise the test would start with old settings.
        std::filesystem::remove(settingsPath_);
        ownSettingsFile_ = true;
    }
    GameOptions options;
    options.settingsPath = settingsPath_;
    options.contentDir = DD_CONTENT_DIR;
    if (!config.mounts.empty()) {
        mirrorDir_ = MirrorContent(config.mounts);
        options.contentDir = mirrorDir_;
    }
    options.startScene = config.startScene;
    eng::Content& content = AddGameModules(*engine_, options);
    try {
        auto root = content.Load(config.root);
        root->Instantiate(nullptr);
        // Read only after the root is instantiated, and null when that root brings no sequencer.
        SceneHandler_new* seq = SceneHandler_new::Instance;
        if (!config.games.empty() && seq) {
            seq->Games.clear();
            for (auto& g : config.games) seq->Games.push_back(g.empty() ? nullptr : content.Load(g));
        }
        if (!config.scene.empty()) {
            if (!seq) {
                ADD_FAILURE() << config.root << " has no SceneHandler_new for " << config.scene;
                return;
            }
            // The list grows to reach the slot: with 2 games and sceneNumber 3 it becomes 4 long,
            // and slot 2 stays empty. This runs after the games list was replaced, so the scene
            // overrides that list's entry.
            if (seq->Games.size() <= size_t(config.sceneNumber)) seq->Games.resize(size_t(config.sceneNumber) + 1);
            seq->Games[size_t(config.sceneNumber)] = content.Load(config.scene);
            // Set after AddGameModules has already been given the options; InstallGame below is
            // the call that receives this start scene.
            options.startScene = config.sceneNumber;
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "content: " << e.what();
        return;
    }
    if (Options* o = Options::Of(*engine_); o && config.contentNoteSeen && !o->ContentNoteSeen()) o->SetContentNoteSeen();
    InstallGame(*engine_, options);
    AttachAutoplay(*engine_, config.autoplay);
    // Reached only when no step above returned early, so Loaded() stays false after any reported
    // failure.
    loaded_ = true;
}

// The log hook goes first because it writes to a member of this object, then the platform, which
// was created on the engine, then the engine. Removing the mirror deletes its links, not the real
// content behind them. The error_code overloads keep a failed cleanup from throwing out of the
// destructor. A settings file named by the test is left in place.
GameHarness::~GameHarness() {
    --g_liveHarnesses;
    engine_->onLog = nullptr;
    platform_.reset();
    engine_.reset();
    std::error_code ec;
    if (!mirrorDir_.empty()) std::filesystem::remove_all(mirrorDir_, ec);
    if (ownSettingsFile_) {
        std::filesystem::remove(settingsPath_, ec);
        std::filesystem::remove(settingsPath_ + ".tmp", ec);
        std::filesystem::remove(Options::PathBeside(settingsPath_), ec);
    }
}

eng::Settings& GameHarness::settings() { return *engine_->Module<eng::Settings>(); }

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(frame_);
}

// At 1/60 s, 0.5 s gives 30 frames, while 0.001 s rounds to 0 and is raised to 1.
int GameHarness::Frames(double seconds) const { return std::max(1, int(std::lround(seconds / frame_))); }

void GameHarness::RunFor(double seconds) {
    // The small slack stops rounding in the summed frame times from costing one extra frame.
    double end = engine_->UnscaledTime() + seconds - 1e-6;
    while (engine_->UnscaledTime() < end) Step();
}

// A condition that already holds still costs one frame, and with a limit of 0 it is never looked
// at.
bool GameHarness::RunUntil(const std::function<bool()>& cond, double maxSeconds) {
    double end = engine_->UnscaledTime() + maxSeconds;
    while (engine_->UnscaledTime() < end) {
        Step();
        if (cond()) return true;
    }
    return false;
}

bool GameHarness::RunUntilLog(std::string_view text, double maxSeconds) {
    if (LogContains(text)) return true;
    return RunUntil([&] { return LogContains(text); }, maxSeconds);
}

int GameHarness::LogIndex(std::string_view text, int from) const {
    const auto& lines = Log();
    for (size_t i = size_t(std::max(from, 0)); i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return int(i);
    return -1;
}

// Searches the harness's own timed copy of the log, and gives scaled Time(), not the unscaled
// clock the limits use.
double GameHarness::LogTime(std::string_view text) const {
    for (auto& [line, t] : timedLog_)
        if (line.find(text) != std::string::npos) return t;
    return -1;
}

void GameHarness::Tap(eng::Vec2 world) { input().FeedTap(0, engine_->screen.WorldToScreen(world)); }
void GameHarness::Down(eng::Vec2 world) { input().FeedTouchDown(0, engine_->screen.WorldToScreen(world)); }
void GameHarness::MoveTo(eng::Vec2 world) { input().FeedTouchMove(0, engine_->screen.WorldToScreen(world)); }
void GameHarness::Up(eng::Vec2 world) { input().FeedTouchUp(0, engine_->screen.WorldToScreen(world)); }

// With 4 frames the finger stands at 25, 50, 75 and 100 % of the way. The final up is only queued,
// so the caller must Step before the game sees it.
void GameHarness::Drag(eng::Vec2 from, eng::Vec2 to, int frames) {
    Down(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        MoveTo(eng::Vec2::Lerp(from, to, float(i) / float(frames)));
        Step();
    }
    Up(to);
}

void GameHarness::PressKey(eng::Key key) {
    input().FeedKeyDown(key);
    input().FeedKeyUp(key);
}

eng::Object* GameHarness::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "Root/Canvas/BlackScreen" looks up the root "Root", then asks it for "Canvas/BlackScreen";
    // without a slash the root itself is the answer.
    eng::Object* root = engine_->FindRoot(first);
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

namespace {
eng::Object* FindNamed(eng::Object* o, std::string_view name) {
    if (o->name == name) return o;
    for (auto& c : o->Children())
        if (auto* f = FindNamed(c.get(), name)) return f;
    return nullptr;
}
}  // namespace

eng::Object* GameHarness::FindByName(std::string_view name) const {
    for (auto& r : engine_->Roots())
        if (auto* f = FindNamed(r.get(), name)) return f;
    return nullptr;
}

eng::Object* GameHarness::CurrentScene() const {
    return SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentScene : nullptr;
}

// The gtest checks sit here so that the header's templates can report failures without including
// gtest.
void GameHarness::ExpectGame(bool loaded, bool found) {
    EXPECT_TRUE(loaded) << "the root did not load";
    EXPECT_TRUE(found) << "the scene's game controller never appeared";
}

void GameHarness::ExpectPlaying(bool playing) { EXPECT_TRUE(playing) << "the intro never handed over to play"; }

bool GameHarness::CatcherWaits() const {
    return InputHandler::Instance && InputHandler::Instance->IsEnabled() && !InputHandler::Click.empty();
}

std::string GameHarness::ShownText() const {
    return TextHandler::Instance ? TextHandler::Instance->ShownText() : std::string();
}

bool GameHarness::WaitForText(const std::string& line, double maxSeconds) {
    return RunUntil([&] { return ShownText() == line; }, maxSeconds);
}

bool GameHarness::ClickUntil(const std::function<bool()>& cond, double maxSeconds, Clicks pace) {
    if (pace == Clicks::Every20thFrame) {
        return RunUntil(
            [&] {
                // Checked before the tap, so the frame that meets the condition queues no further
                // click.
                if (cond()) return true;
                if (engine_->FrameCount() % 20 == 0) Tap({0, 0});
                return false;
            },
            maxSeconds);
    }
    double end = engine_->UnscaledTime() + maxSeconds;
    while (engine_->UnscaledTime() < end) {
        if (cond()) return true;
        if (CatcherWaits()) {
            Tap({0, 0});
            // The tap needs two frames for down and up; the third passes before the catcher is
            // asked again, so taps do not overlap.
            Step(3);
        } else {
            Step();
        }
    }
    // The last step may have met the condition just as time ran out, so it is asked once more.
    return cond();
}

bool GameHarness::PlayIntro(double maxSeconds, Clicks pace) {
    return ClickUntil(
        [this] {
            // Looked up afresh each time, since the scene object or its GameScript may not exist
            // yet when the wait begins.
            auto* game = SceneComponent<GameScript>();
            return game && game->GameRunning;
        },
        maxSeconds, pace);
}

// False without an intro/outro object; the game pointer itself must not be null.
bool GameHarness::GameOver(const GameScript* game) {
    return game->IntroOutro && game->IntroOutro->Ending() && !game->GameRunning;
}

std::string GameHarness::Screenshot(const std::string& fileName) {
    auto* r = engine_->Module<eng::Renderer>();
    if (!r) return "";
    std::filesystem::create_directories(DD_TEST_OUT);
    std::string path = std::string(DD_TEST_OUT) + "/" + fileName;
    r->RenderFrame();
    return r->SaveScreenshot(path) ? path : "";
}

eng::Color GameHarness::PixelAt(int x, int yFromTop) {
    auto* r = engine_->Module<eng::Renderer>();
    if (!r) return {};
    r->RenderFrame();
    return r->PixelAt(x, yFromTop);
}
