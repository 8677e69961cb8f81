// GameHarness: the shared fixture of the game's tests. It runs the real game headless: the engine
// with every module the app adds (through AddGameModules), the settings store in a temporary file,
// content/root.json (or another root), fixed 1/60 s frames, and input through eng::Input only.
//
//   GameHarness h;                                   // root.json, the content's start scene
//   GameHarness h({.startScene = 3});                // start at scene 3
//   GameHarness h({.scene = "scenes/pill.json"});    // this template as scene 1, started there
//   ASSERT_TRUE(h.RunUntilLog("Pill = STARTGAME", 30));
//   ASSERT_TRUE(h.PlayIntro());                      // taps the text on until play begins
//   h.Tap({0, -2}); h.Step();
//   h.Screenshot("pill_start.png");                  // into DD_TEST_OUT
//
// Test-only scenes live under tests/data and are mounted into a mirror of the content folder:
//   GameHarness::Config c;
//   c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};      // "test/x.json" = tests/data/game_flow/x.json
//   c.games = {"scenes/flow_title.json", "test/play.json"}; // replaces the sequencer's Games list
//   c.startScene = 1;
//
// Nothing waits on wall time: every limit is game time. The game's services are singletons, so only
// one harness may be alive at a time.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_mode.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace eng {
class Platform;
class Settings;
}  // namespace eng
class GameScript;

class GameHarness {
public:
    // Meant for designated initialisers that name only what a test changes: every member has an
    // initialiser, so leaving one out is no -Wmissing-field-initializers.
    struct Config {
        std::string root = "root.json";  // relative to the content folder
        std::optional<int> startScene{};  // overrides the sequencer's StartScene
        std::string scene{};              // a template placed at sceneNumber and started there
        int sceneNumber = 1;
        uint64_t seed = 1;
        bool echoLog = false;             // also print the game's log to stdout
        std::string settingsPath{};       // "" = a fresh temporary file, removed afterwards
        AutoplayMode autoplay = AutoplayMode::Off;
        // Extra folders seen inside the content folder under a name (test-only templates).
        std::vector<std::pair<std::string, std::string>> mounts{};
        // When not empty, the sequencer's Games list (template paths; "" leaves a hole).
        std::vector<std::string> games{};
        // The content note before the first new game counts as read (the tests of the note say no).
        bool contentNoteSeen = true;
        // Seconds per Step: a phone's other refresh rates (1/144 s) are tried with another value.
        float frame = kFrame;
        // The drawing surface in pixels; 0 keeps the headless 540 x 960.
        int screenWidth = 0;
        int screenHeight = 0;
    };

    GameHarness();
    explicit GameHarness(Config config);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    eng::Engine& engine() { return *engine_; }
    eng::Input& input() { return *engine_->Module<eng::Input>(); }
    eng::Settings& settings();
    const std::string& SettingsPath() const { return settingsPath_; }
    // Whether the root loaded (a content error is logged and fails the test that built the fixture).
    bool Loaded() const { return loaded_; }

    // --- time (game seconds) ---
    static constexpr float kFrame = 1.0f / 60.0f;
    // The length of one Step of this harness (Config::frame).
    float Frame() const { return frame_; }
    // Whole frames of this harness that last about seconds (at least one).
    int Frames(double seconds) const;
    double Time() const { return engine_->Time(); }
    void Step(int frames = 1);
    // Steps until game time has advanced by at least seconds.
    void RunFor(double seconds);
    // Steps until cond holds (checked after each frame); false if maxSeconds passed first.
    bool RunUntil(const std::function<bool()>& cond, double maxSeconds);
    // Steps until a log line containing text appears (lines already there count); false on timeout.
    bool RunUntilLog(std::string_view text, double maxSeconds);

    // --- log ---
    const std::vector<std::string>& Log() const { return engine_->LogLines(); }
    // Index of the first line at or after from that contains text, or -1.
    int LogIndex(std::string_view text, int from = 0) const;
    bool LogContains(std::string_view text) const { return LogIndex(text) >= 0; }
    // The game time at which the first line containing text was logged, or -1 (needs logTime off:
    // the harness records it from the engine's onLog).
    double LogTime(std::string_view text) const;

    // --- input, in world units; each call feeds eng::Input for the next frame ---
    void Tap(eng::Vec2 world);       // down next frame, up the frame after
    void Down(eng::Vec2 world);
    void MoveTo(eng::Vec2 world);
    void Up(eng::Vec2 world);
    // Down at from, frames steps of movement to to (one per frame, stepping), then up (not stepped).
    void Drag(eng::Vec2 from, eng::Vec2 to, int frames);
    void PressKey(eng::Key key);     // down and up (the up shows a frame later)

    // --- objects ---
    // By path of names from a root object: "Root/Canvas/BlackScreen".
    eng::Object* Find(std::string_view path) const;
    // The first object with this name anywhere (depth first, roots in order).
    eng::Object* FindByName(std::string_view name) const;
    // The current scene object (the sequencer's child), or null.
    eng::Object* CurrentScene() const;
    template <class T>
    T* FindComponent() const {
        auto all = engine_->FindComponents<T>();
        return all.empty() ? nullptr : all.front();
    }

    // The component of this type on the current scene object, or null.
    template <class T>
    T* SceneComponent() const {
        eng::Object* scene = CurrentScene();
        return scene ? scene->GetComponent<T>() : nullptr;
    }
    // Steps until G::Instance exists (at least one frame); the game controller, or null. A root
    // that did not load or a controller that never appears fails the test.
    template <class G>
    G* WaitForGame(double maxSeconds = 2) {
        bool loaded = Loaded();
        ExpectGame(loaded, RunUntil([] { return G::Instance != nullptr; }, maxSeconds));
        return G::Instance;
    }

    // --- the game's text and click catcher ---
    // How ClickUntil clicks text on. A test that steers by game time keeps the pace it was tuned on.
    enum class Clicks {
        WhenCatcherWaits,  // a tap at the middle as soon as the click catcher waits, then 3 frames
        Every20thFrame,    // a tap at the middle on every 20th frame (by frame count), whatever shows
    };
    // Whether the click catcher is up and a press would do something.
    bool CatcherWaits() const;
    // The line the text box shows now ("" without a text box).
    std::string ShownText() const;
    // Whether the text box shows a line containing text now.
    bool Shows(std::string_view text) const { return ShownText().find(text) != std::string::npos; }
    // Steps until the text box shows exactly line; false on timeout.
    bool WaitForText(const std::string& line, double maxSeconds = 5);
    // Clicks through whatever text waits until cond holds; false if maxSeconds passed first. No tap
    // follows once cond holds. WhenCatcherWaits looks at cond before each step, Every20thFrame after
    // each (like RunUntil).
    bool ClickUntil(const std::function<bool()>& cond, double maxSeconds, Clicks pace = Clicks::WhenCatcherWaits);
    // Clicks through the intro until the current scene's GameScript has GameRunning.
    bool PlayIntro(double maxSeconds = 30, Clicks pace = Clicks::WhenCatcherWaits);
    // WaitForGame, then PlayIntro at this pace: the controller, or null. An intro that never hands
    // over to play fails the test.
    template <class G>
    G* StartPlaying(double introLimit, Clicks pace) {
        G* game = WaitForGame<G>();
        if (game) ExpectPlaying(PlayIntro(introLimit, pace));
        return game;
    }
    // Whether this game's outro has begun and play has stopped (won or lost).
    static bool GameOver(const GameScript* game);

    // --- pictures ---
    // Draws the current frame and writes it as PNG into DD_TEST_OUT; returns the full path ("" on
    // failure).
    std::string Screenshot(const std::string& fileName);
    // One pixel of a freshly drawn frame, x right and y down from the top left.
    eng::Color PixelAt(int x, int yFromTop);

private:
    void Build(const Config& config);
    static void ExpectGame(bool loaded, bool found);
    static void ExpectPlaying(bool playing);

    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Platform> platform_;
    std::string settingsPath_;
    std::string mirrorDir_;  // the mirrored content folder when there are mounts
    float frame_ = kFrame;
    bool ownSettingsFile_ = false;
    bool loaded_ = false;
    std::vector<std::pair<std::string, double>> timedLog_;
};
