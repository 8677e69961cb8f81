// The 1,500-sprite wall: 1,500 small sprites on a grid under one parent, drawn at 540 x 960 with
// the software renderer. Our RenderFrame (sorting, transforms, culling, batching) against a bare
// loop that hands the same quads straight to SDL_RenderGeometry; the closing line gives the ratio
// (we aim for at most 1.3).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kScreenW = 540;
constexpr int kScreenH = 960;
constexpr int kColumns = 30;
constexpr int kRows = 50;
constexpr float kSpacing = 0.18f;  // world units between sprite centres
constexpr int kSpritePixels = 14;  // 0.146 units at 96 pixels per unit

// A round dot with soft edges, so blending does real work.
std::shared_ptr<eng::Sprite> Dot() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSpritePixels, kSpritePixels, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    float c = (kSpritePixels - 1) * 0.5f;
    for (int y = 0; y < kSpritePixels; ++y)
        for (int x = 0; x < kSpritePixels; ++x) {
            float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
            int a = d >= 1 ? 0 : int(255 * std::fmin(1.0f, (1 - d) * 3));
            px[y * (s->pitch / 4) + x] = Uint32(a) << 24 | 0xF36565u;
        }
    return eng::Sprite::FromSurface(s, eng::kDefaultPixelDensity, "dot");
}

struct Wall {
    Wall() : engine(Config()) {
        renderer = &engine.AddModule<eng::Renderer>();
        renderer->UseSoftwareTarget(kScreenW, kScreenH);
        eng::Object* cam = engine.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>()->backgroundColor = {0.1647f, 0.1725f, 0.1803f, 1};
        sprite = Dot();
        eng::Object* wall = engine.CreateObject("Wall");
        wall->localPosition = {-(kColumns - 1) * kSpacing * 0.5f, -(kRows - 1) * kSpacing * 0.5f, 0};
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                eng::Object* o = engine.CreateObject("Brick", wall);
                o->localPosition = {c * kSpacing, r * kSpacing, 0};
                o->AddComponent<eng::SpriteRenderer>()->sprite = sprite;
            }
    }
    static eng::EngineConfig Config() {
        eng::EngineConfig c;
        c.echoLog = false;
        return c;
    }
    eng::Engine engine;
    eng::Renderer* renderer = nullptr;
    std::shared_ptr<eng::Sprite> sprite;
};

Wall& TheWall() {
    static Wall wall;
    return wall;
}

std::map<std::string, double>& Best() {
    static std::map<std::string, double> m;
    return m;
}

void BM_WallRenderFrame(benchmark::State& state) {
    Wall& w = TheWall();
    for (auto _ : state) w.renderer->RenderFrame();
    state.counters["batches"] = w.renderer->LastStats().batches;
    state.counters["drawn"] = w.renderer->LastStats().drawn;
}
BENCHMARK(BM_WallRenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_WallBareGeometry(benchmark::State& state) {
    Wall& w = TheWall();
    SDL_Renderer* r = w.renderer->Sdl();
    SDL_Texture* tex = w.sprite->Texture(r, w.renderer->TextureOwner());
    // The same quads as the wall, in pixels, worked out once.
    float ppu = kScreenH / 10.0f, half = kSpritePixels * 0.5f;
    std::vector<SDL_Vertex> quads;
    for (int row = 0; row < kRows; ++row)
        for (int c = 0; c < kColumns; ++c) {
            float x = kScreenW * 0.5f + (c - (kColumns - 1) * 0.5f) * kSpacing * ppu;
            float y = kScreenH * 0.5f - (row - (kRows - 1) * 0.5f) * kSpacing * ppu;
            SDL_Color white{255, 255, 255, 255};
            quads.push_back({{x - half, y + half}, white, {0, 1}});
            quads.push_back({{x + half, y + half}, white, {1, 1}});
            quads.push_back({{x + half, y - half}, white, {1, 0}});
            quads.push_back({{x - half, y - half}, white, {0, 0}});
        }
    const int idx[6] = {0, 1, 3, 1, 2, 3};  // the split SDL blits as a rectangle
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 42, 44, 46, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < quads.size(); i += 4) SDL_RenderGeometry(r, tex, &quads[i], 4, idx, 6);
        SDL_RenderFlush(r);
    }
}
BENCHMARK(BM_WallBareGeometry)->Unit(benchmark::kMillisecond)->Repetitions(5);

// One sprite zoomed to many screens, as the end screen's opening zoom makes them: the software
// renderer would rasterise all of its off-screen area unless the quad is clipped to the view
// first. Straight and slightly turned (the turn takes it off SDL's rectangle path).
struct Oversized {
    Oversized() : engine(Wall::Config()) {
        renderer = &engine.AddModule<eng::Renderer>();
        renderer->UseSoftwareTarget(kScreenW, kScreenH);
        eng::Object* cam = engine.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        photo = engine.CreateObject("Photo");
        photo->localScale = {kZoom, kZoom};
        photo->AddComponent<eng::SpriteRenderer>()->sprite =
            eng::Sprite::SolidColor(kPixels, kPixels, {0.95f, 0.4f, 0.4f, 1}, eng::kDefaultPixelDensity);
    }
    static constexpr int kPixels = 256;
    static constexpr float kZoom = 30;  // about 14 by 8 screens
    eng::Engine engine;
    eng::Renderer* renderer = nullptr;
    eng::Object* photo = nullptr;
};

void BM_OversizedSprite(benchmark::State& state) {
    static Oversized o;
    o.photo->localRotation = float(state.range(0));
    for (auto _ : state) o.renderer->RenderFrame();
    state.SetLabel(state.range(0) ? "turned" : "straight");
}
BENCHMARK(BM_OversizedSprite)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Keeps each benchmark's best repetition (the least disturbed by other work on the machine) for
// the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                double t = r.real_accumulated_time / double(r.iterations);
                auto [it, fresh] = Best().try_emplace(r.run_name.function_name, t);
                if (!fresh && t < it->second) it->second = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& m = Best();
    if (m.count("BM_WallRenderFrame") && m.count("BM_WallBareGeometry") && m["BM_WallBareGeometry"] > 0) {
        double ours = m["BM_WallRenderFrame"] * 1e3, bare = m["BM_WallBareGeometry"] * 1e3;
        std::printf("1500-sprite wall at %dx%d: RenderFrame %.3f ms, bare SDL_RenderGeometry %.3f ms (best of 5), ratio %.2f (target <= 1.3)\n",
                    kScreenW, kScreenH, ours, bare, ours / bare);
    }
    benchmark::Shutdown();
    return 0;
}
