// Frame times over a round of autoplay in a window (Xvfb in CI: SDL_VIDEODRIVER=x11), as the app
// runs it but on the fixed 1/60 s step with vsync off, so that a round takes the same frames on
// any machine and no frame waits for the display. A frame is its events, its step (game, drawing)
// and its present. A frame in which the sequencer makes a new scene is a scene change: that scene's
// art was prepared in the background while the one before played, so it should cost no more than
// an ordinary frame. The first frames (start-up, the title) are left out. Prints:
//   frametime frames N median M ms p99 P ms slowest S ms | scene changes K slowest C ms | goal C <= M + 8: met
// Usage: bench_frametime_bench [--seconds S] [--skip]
//   --seconds S  game seconds to play at most (default 240, a whole round); it ends sooner if the game quits
//   --skip       the space-key bot instead of the players (a faster round through the same scenes)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "bench/end_screen_game.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "game_flow/game_setup.h"
#include "game_flow/scene_handler_new.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStartFrames = 3;          // start-up and the title's first frames
constexpr double kGoalOverMedianMs = 8;  // a scene change may cost this much over the median frame

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "frametime_bench: %s\n", why.c_str());
    std::exit(1);
}

// The frame time that the share q of frames stays within (nearest rank).
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(q * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 240;
    AutoplayMode mode = AutoplayMode::Real;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--skip") mode = AutoplayMode::Skip;
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--skip]\n", argv[0]);
            return 2;
        }
    }

    bench::TempSettings settings{"dd-frametime-bench.json"};
    eng::Engine engine(bench::QuietConfig());
    auto platform = eng::Platform::CreateDesktop(engine);
    std::string error;
    if (!platform->Init(error)) Fail("desktop platform: " + error);
    auto* renderer = engine.Module<eng::Renderer>();
    if (!renderer || !renderer->Sdl()) Fail("no renderer for the window");
    SDL_RenderSetVSync(renderer->Sdl(), 0);

    GameOptions options;
    options.settingsPath = settings.path;
    options.contentDir = DD_CONTENT_DIR;
    eng::Content& content = AddGameModules(engine, options);
    try {
        content.Load("root.json")->Instantiate(nullptr);
    } catch (const std::exception& e) {
        Fail(std::string("content: ") + e.what());
    }
    InstallGame(engine, options);
    AttachAutoplay(engine, mode);

    std::vector<double> frames, changes;
    eng::Object* scene = nullptr;
    for (int frame = 0; !engine.QuitRequested() && engine.UnscaledTime() < seconds; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        if (!platform->PollEvents()) break;
        engine.Step(kFrame);
        platform->Present();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        eng::Object* now = SceneHandler_new::Instance ? SceneHandler_new::Instance->CurrentScene : nullptr;
        const bool changed = now && now != scene;
        scene = now;
        if (frame < kStartFrames) continue;
        frames.push_back(ms);
        if (changed) changes.push_back(ms);
    }
    if (frames.empty()) Fail("the game played no frame");
    const double median = Median(frames);
    const double slowest = *std::max_element(frames.begin(), frames.end());
    const double slowestChange = changes.empty() ? 0 : *std::max_element(changes.begin(), changes.end());
    const bool met = slowestChange <= median + kGoalOverMedianMs;
    const double p99 = Percentile(frames, 0.99);
    std::printf("frametime frames %zu median %.2f ms p99 %.2f ms slowest %.2f ms | scene changes %zu slowest %.2f ms | goal %.2f <= %.2f + %.0f: %s\n",
                frames.size(), median, p99, slowest, changes.size(), slowestChange, slowestChange, median,
                kGoalOverMedianMs, met ? "met" : "missed");
    return 0;
}
