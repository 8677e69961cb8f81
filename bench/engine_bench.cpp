// The engine's hot paths: instantiating a 1,500-sprite template under one parent, and stepping 600
// frames headless with a scale tween on that parent. Targets on our machines: instantiation under
// 5 ms, update under 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace fs = std::filesystem;

namespace {

// Both benchmarks write the same template and image to the temp folder, load them into a new
// engine held by Fixture, and drive that engine by hand through Step. One times Instantiate alone
// and removes each copy off the clock. The other builds a single copy up front and times blocks of
// steps. Writing the files and calling Load come before the timed loops, so neither is measured.
constexpr int kSprites = 1500;

// A content folder holding the wall template: 1,500 small sprites on a 30 x 50 grid.
std::string MakeWallContent() {
    fs::path dir = fs::temp_directory_path() / "dd-engine-bench";
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "frame.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\" viewBox=\"0 0 18 18\">"
           "<rect x=\"1\" y=\"1\" width=\"16\" height=\"16\" fill=\"#e9e4d8\" stroke=\"#2a2a2c\" stroke-width=\"2\"/></svg>";
    std::ofstream out(dir / "wall.json");
    out << "{ \"name\": \"Wall\", \"children\": [";
    for (int i = 0; i < kSprites; ++i) {
        // The remainder picks the column and the integer division the row: i = 31 gives column 1,
        // row 1, so (-2.42, -4.41); the last, 1499, lands at (2.62, 4.71).
        float x = -2.6f + 0.18f * float(i % 30), y = -4.6f + 0.19f * float(i / 30);
        out << (i ? "," : "") << "{\"name\":\"F" << i << "\",\"position\":[" << x << "," << y
            << "],\"components\":[{\"type\":\"SpriteRenderer\",\"Sprite\":\"art/frame.svg\",\"SortingOrder\":"
            << (i % 7) << ",\"Color\":[1,1,1,1]}]}";
    }
    out << "] }";
    // The stream closes as the function returns, so the JSON is flushed before the caller loads
    // it.
    return dir.string();
}

struct Fixture {
    eng::EngineConfig Config() {
        eng::EngineConfig c;
        c.echoLog = false;
        return c;
    }
    eng::Engine engine{Config()};
    // Declared after the engine, so this reference is released before the engine is destroyed.
    std::shared_ptr<eng::Template> wall;
    explicit Fixture(const std::string& dir) {
        engine.AddModule<eng::Renderer>();
        engine.AddModule<eng::Tweens>();
        wall = engine.AddModule<eng::Content>(dir).Load("wall.json");
    }
};

void BM_InstantiateWall(benchmark::State& state) {
    Fixture f(MakeWallContent());
    eng::Object* parent = f.engine.CreateObject("Parent");
    for (auto _ : state) {
        eng::Object* wall = f.wall->Instantiate(parent);
        benchmark::DoNotOptimize(wall);
        // Removal and the step after it run with the timer stopped, and copies don't pile up under
        // the parent between iterations.
        state.PauseTiming();
        wall->Destroy();
        f.engine.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(kSprites);
}
BENCHMARK(BM_InstantiateWall)->Unit(benchmark::kMillisecond);

void BM_UpdateWallWithScaleTween(benchmark::State& state) {
    Fixture f(MakeWallContent());
    eng::Object* parent = f.engine.CreateObject("Parent");
    f.wall->Instantiate(parent);
    eng::tw::Scale(parent, 1.5f, 2.0f).SetLoops(-1, eng::tw::LoopType::Yoyo).SetEase(eng::tw::Ease::InOutSine);
    for (auto _ : state) {
        // One iteration is 600 steps, ten seconds of game time, so 0.5 ms per frame reads as 300
        // ms in the time column.
        for (int i = 0; i < 600; ++i) f.engine.Step(1.0f / 60.0f);
    }
    // Shown as time per frame (rate of frames, inverted).
    state.counters["per_frame"] =
        benchmark::Counter(600.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateWallWithScaleTween)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
