// The end screen's wall of 1,500 frames, from the real scene template inside the real root scene,
// headless: the time of one frame of game logic while the wall zooms out (target < 0.5 ms), and the
// time to draw it at 540 x 960 with the software renderer against a bare loop that hands the same
// quads straight to SDL_RenderGeometry (target ratio <= 1.3). Drawn at three moments of the scene:
// enlarged at the start, after the zoom, and at the end of the pan, where the whole wall is small.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/end_screen_game.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "story/end_screen.h"

namespace {

constexpr int kScreenW = 540;
constexpr int kScreenH = 960;
constexpr int kUpdateFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;

// The game as the app runs it headless, started at the end screen.
struct EndGameRun {
    EndGameRun() : engine(bench::QuietConfig()) {
        platform = eng::Platform::CreateHeadless(engine);
        std::string error;
        if (!platform->Init(error)) Fail("headless platform: " + error);
        renderer = engine.Module<eng::Renderer>();
        if (!renderer || !renderer->UseSoftwareTarget(kScreenW, kScreenH)) Fail("no software renderer");
        bench::StartAtEndScreen(engine, settings.path, [](const std::string& why) { Fail(why); });
        // The end screen is created and spawns its wall; its intro clears the black over 0.5 s.
        for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
        if (!EndScreen::Instance || !EndScreen::Instance->FrameHolder) Fail("the end screen did not start");
    }
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "endscreen_bench: %s\n", why.c_str());
        std::exit(1);
    }
    eng::Object* Holder() const { return EndScreen::Instance->FrameHolder; }

    bench::TempSettings settings{"dd-endscreen-bench.json"};
    eng::Engine engine;
    std::unique_ptr<eng::Platform> platform;
    eng::Renderer* renderer = nullptr;
};

EndGameRun& TheRun() {
    static EndGameRun run;
    return run;
}

// The wall at one moment of the scene: the holder's transform then.
struct Moment {
    const char* name;
    eng::Vec2 position;
    eng::Vec2 scale;
};
constexpr Moment kMoments[] = {
    {"start", {0, 0}, {5, 5}},
    {"zoomed_out", {0, 0}, {1, 1}},
    {"pan_end", {2.55f, -67}, {0.075f, 0.073f}},
};

void Place(const Moment& m) {
    eng::Object* h = TheRun().Holder();
    h->SetPosition(m.position);
    h->localScale = m.scale;
}

std::map<std::string, double>& Best() {
    static std::map<std::string, double> best;
    return best;
}


void BM_EndScreenRenderFrame(benchmark::State& state) {
    EndGameRun& run = TheRun();
    const Moment& m = kMoments[state.range(0)];
    Place(m);
    for (auto _ : state) run.renderer->RenderFrame();
    state.SetLabel(m.name);
    state.counters["drawn"] = run.renderer->LastStats().drawn;
}

// The frames' quads in pixels (y down), worked out once, handed straight to SDL.
void BM_EndScreenBareGeometry(benchmark::State& state) {
    EndGameRun& run = TheRun();
    const Moment& m = kMoments[state.range(0)];
    Place(m);
    SDL_Renderer* r = run.renderer->Sdl();
    eng::Camera* cam = eng::Camera::Main();
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> quads;
    SDL_Color white{255, 255, 255, 255};
    for (auto& child : run.Holder()->Children()) {
        auto* sr = child->GetComponent<eng::SpriteRenderer>();
        if (!sr || !sr->sprite) continue;
        if (!tex) tex = sr->sprite->Texture(r, run.renderer->TextureOwner());
        eng::Rect b = sr->WorldBounds();
        eng::Vec2 lo = cam->WorldToScreenPoint({b.x, b.y}), hi = cam->WorldToScreenPoint({b.xMax(), b.yMax()});
        float top = float(kScreenH) - hi.y, bottom = float(kScreenH) - lo.y;
        quads.push_back({{lo.x, bottom}, white, {0, 1}});
        quads.push_back({{hi.x, bottom}, white, {1, 1}});
        quads.push_back({{hi.x, top}, white, {1, 0}});
        quads.push_back({{lo.x, top}, white, {0, 0}});
    }
    const int idx[6] = {0, 1, 3, 1, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 42, 44, 46, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < quads.size(); i += 4) SDL_RenderGeometry(r, tex, &quads[i], 4, idx, 6);
        SDL_RenderFlush(r);
    }
    state.SetLabel(m.name);
    state.counters["quads"] = double(quads.size() / 4);
}

void Moments(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(kMoments)); ++i) b->Arg(i);
    b->Unit(benchmark::kMillisecond)->Repetitions(3);
}
BENCHMARK(BM_EndScreenRenderFrame)->Apply(Moments);
BENCHMARK(BM_EndScreenBareGeometry)->Apply(Moments);

// Runs after the drawing: 600 frames take the scene past its zoom, to the first closing line,
// which the drawing measures must not include.
// One frame of game logic with the wall alive (the zoom tween running, the frames idle), from the
// start of the zoom each time.
void BM_EndScreenUpdate(benchmark::State& state) {
    EndGameRun& run = TheRun();
    Place(kMoments[0]);
    for (auto _ : state) {
        for (int i = 0; i < kUpdateFrames; ++i) run.engine.Step(kFrame);
        state.PauseTiming();
        Place(kMoments[0]);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(run.engine.ObjectCount());
    state.SetItemsProcessed(state.iterations() * kUpdateFrames);
}
BENCHMARK(BM_EndScreenUpdate)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Keeps each benchmark's best repetition for the closing lines.
class BestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                double t = r.real_accumulated_time / double(r.iterations);
                std::string key = r.run_name.function_name;
                if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
                auto [it, fresh] = Best().try_emplace(key, t);
                if (!fresh && t < it->second) it->second = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& best = Best();
    if (best.count("BM_EndScreenUpdate"))
        std::printf("end screen update: %.4f ms per frame over %d frames (target < 0.5)\n",
                    best["BM_EndScreenUpdate"] * 1e3 / kUpdateFrames, kUpdateFrames);
    for (int i = 0; i < int(std::size(kMoments)); ++i) {
        std::string ours = "BM_EndScreenRenderFrame/" + std::to_string(i);
        std::string bare = "BM_EndScreenBareGeometry/" + std::to_string(i);
        if (best.count(ours) && best.count(bare) && best[bare] > 0)
            std::printf("end screen draw (%s) at %dx%d: RenderFrame %.3f ms, bare %.3f ms, ratio %.2f (target <= 1.3)\n",
                        kMoments[i].name, kScreenW, kScreenH, best[ours] * 1e3, best[bare] * 1e3, best[ours] / best[bare]);
    }
    benchmark::Shutdown();
    return 0;
}
