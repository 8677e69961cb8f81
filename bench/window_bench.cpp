// The end screen's wall drawn in a real window (Xvfb in CI: SDL_VIDEODRIVER=x11), against a bare
// loop that hands the same quads with the same texture to SDL_RenderGeometry, one call per quad,
// in the same window. Four moments: the wall enlarged at the start, after the zoom, at the end of
// the pan, and after the zoom with the text box typing its first line. Game and bare frames are
// measured in alternating blocks of one invocation, each frame as draw + present with vsync off;
// CPU time counts every thread of the process (the GL driver's too). The closing lines give the
// median frame of each and their ratio:
//   window-draw MOMENT ratio R
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/end_screen_game.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/render/text_block.h"
#include "engine/render/text_placement.h"
#include "services/text_handler.h"
#include "story/end_screen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;
constexpr int kZoomFrames = 10 * 60;  // the zoom takes ten seconds; the first line types after it
constexpr int kFrames = 400;          // of each kind per moment
constexpr int kWarmFrames = 30;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "window_bench: %s\n", why.c_str());
    std::exit(1);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game as the app runs it on the desktop, started at the end screen.
struct WindowRun {
    WindowRun() : engine(bench::QuietConfig()) {
        platform = eng::Platform::CreateDesktop(engine);
        std::string error;
        if (!platform->Init(error)) Fail("desktop platform: " + error);
        renderer = engine.Module<eng::Renderer>();
        if (!renderer || !renderer->Sdl()) Fail("no renderer for the window");
        SDL_RenderSetVSync(renderer->Sdl(), 0);
        // Frames are drawn here, when the benchmark says, not by every step.
        renderer->SetDrawEveryFrame(false);
        bench::StartAtEndScreen(engine, settings.path, [](const std::string& why) { Fail(why); });
        for (int i = 0; i < kSettleFrames; ++i) Step();
        if (!EndScreen::Instance || !EndScreen::Instance->FrameHolder) Fail("the end screen did not start");
    }
    void Step() {
        platform->PollEvents();
        engine.Step(kFrame);
    }
    eng::Object* Holder() const { return EndScreen::Instance->FrameHolder; }

    bench::TempSettings settings{"dd-window-bench.json"};
    eng::Engine engine;
    std::unique_ptr<eng::Platform> platform;
    eng::Renderer* renderer = nullptr;
};

struct Moment {
    const char* name;
    eng::Vec2 position;
    eng::Vec2 scale;
    bool typing;
};
constexpr Moment kMoments[] = {
    {"start", {0, 0}, {5, 5}, false},
    {"zoomed_out", {0, 0}, {1, 1}, false},
    {"pan_end", {2.55f, -67}, {0.075f, 0.073f}, false},
    {"typing", {0, 0}, {1, 1}, true},
};

void Place(WindowRun& run, const Moment& m) {
    eng::Object* h = run.Holder();
    h->SetPosition(m.position);
    h->localScale = m.scale;
}

// One batch of the bare loop: quads of one texture and colour, drawn one call each.
struct BareQuads {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> corners;  // four per quad
};

void AddQuad(BareQuads& q, float x0, float top, float x1, float bottom, SDL_Color c) {
    q.corners.push_back({{x0, bottom}, c, {0, 1}});
    q.corners.push_back({{x1, bottom}, c, {1, 1}});
    q.corners.push_back({{x1, top}, c, {1, 0}});
    q.corners.push_back({{x0, top}, c, {0, 0}});
}

// The frames' quads in window pixels (y down), worked out once.
BareQuads WallQuads(WindowRun& run) {
    BareQuads q;
    SDL_Renderer* r = run.renderer->Sdl();
    eng::Camera* cam = eng::Camera::Main();
    const float h = float(run.renderer->Height());
    for (auto& child : run.Holder()->Children()) {
        auto* sr = child->GetComponent<eng::SpriteRenderer>();
        if (!sr || !sr->sprite) continue;
        if (!q.texture) q.texture = sr->sprite->Texture(r, run.renderer->TextureOwner());
        eng::Rect b = sr->WorldBounds();
        eng::Vec2 lo = cam->WorldToScreenPoint({b.x, b.y}), hi = cam->WorldToScreenPoint({b.xMax(), b.yMax()});
        AddQuad(q, lo.x, h - hi.y, hi.x, h - lo.y, {255, 255, 255, 255});
    }
    return q;
}

// A canvas element's rectangle in window pixels (y down): x0, top, x1, bottom.
SDL_FRect PixelRect(eng::RectTransform* rt, float screenH) {
    eng::Canvas* cv = rt->RootCanvas();
    float k = cv ? cv->ScaleFactor() : 1.0f;
    eng::Rect r = rt->CanvasRect();
    return {r.x * k, screenH - r.yMax() * k, r.xMax() * k, screenH - r.y * k};
}

// The open text box: its panel and the whole line as one ready texture.
struct BareText {
    BareQuads panel, line;
    eng::TextBlock block;
};

void TextBoxQuads(WindowRun& run, const std::string& line, BareText& out) {
    TextHandler* th = TextHandler::Instance;
    SDL_Renderer* r = run.renderer->Sdl();
    const float h = float(run.renderer->Height());
    if (th->BoxRect) {
        auto* img = th->BoxRect->GetComponent<eng::Image>();
        SDL_FRect p = PixelRect(th->BoxRect, h);
        SDL_Color c = {255, 255, 255, 255};
        if (img) {
            eng::Color ic = img->color;
            c = {Uint8(ic.r * 255 + 0.5f), Uint8(ic.g * 255 + 0.5f), Uint8(ic.b * 255 + 0.5f), Uint8(ic.a * 255 + 0.5f)};
            if (img->sprite) out.panel.texture = img->sprite->Texture(r, run.renderer->TextureOwner());
        }
        AddQuad(out.panel, p.x, p.y, p.w, p.h, c);
    }
    auto* t = th->GetComponent<eng::Text>();
    auto* rt = th->GetComponent<eng::RectTransform>();
    eng::Canvas* cv = rt->RootCanvas();
    float k = cv ? cv->ScaleFactor() : 1.0f;
    int px = std::max(1, int(std::lround(t->fontSize * k)));
    eng::Rect cr = rt->CanvasRect();
    eng::Rect sr{cr.x * k, cr.y * k, cr.w * k, cr.h * k};
    out.block.Layout(line, t->font, px, t->wrap ? sr.w : 0.0f, t->alignment);
    out.line.texture = out.block.Texture(r, run.renderer->TextureOwner());
    float w = float(out.block.TextureWidth()), bh = float(out.block.TextureHeight());
    eng::Vec2 corner = eng::PlaceBlock(sr, {w, bh}, t->alignment);
    corner = {std::round(corner.x), std::round(corner.y)};
    eng::Color tc = t->color;
    SDL_Color c{Uint8(tc.r * 255 + 0.5f), Uint8(tc.g * 255 + 0.5f), Uint8(tc.b * 255 + 0.5f), 255};
    AddQuad(out.line, corner.x, h - (corner.y + bh), corner.x + w, h - corner.y, c);
}

void DrawBare(SDL_Renderer* r, const std::vector<const BareQuads*>& batches, SDL_Color clear) {
    static const int idx[6] = {0, 1, 3, 1, 2, 3};
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r);
    for (const BareQuads* q : batches)
        for (size_t i = 0; i + 4 <= q->corners.size(); i += 4) SDL_RenderGeometry(r, q->texture, &q->corners[i], 4, idx, 6);
}

struct Samples {
    std::vector<double> frames;  // seconds, draw + present
    double cpu = 0;              // seconds of CPU over all of them
    double CpuPerFrame() const { return frames.empty() ? 0 : cpu / double(frames.size()); }
    double Median() {
        if (frames.empty()) return 0;
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        return frames[frames.size() / 2];
    }
};

// One frame: draw, then present; its time and the process's CPU time over it.
template <class Draw>
void Frame(Samples& s, SDL_Renderer* r, Draw&& draw) {
    using Clock = std::chrono::steady_clock;
    double cpu0 = CpuSeconds();
    auto t0 = Clock::now();
    draw();
    SDL_RenderPresent(r);
    auto t1 = Clock::now();
    s.cpu += CpuSeconds() - cpu0;
    s.frames.push_back(std::chrono::duration<double>(t1 - t0).count());
}

}  // namespace

// Arguments: moment names to run only those (all when none), "--frames N" for another number of
// frames of each kind per moment (a smoke run).
int main(int argc, char** argv) {
    std::vector<std::string> only;
    int frames = kFrames;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else only.push_back(a);
    }
    WindowRun run;
    SDL_Renderer* r = run.renderer->Sdl();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::printf("window %dx%d, video %s, renderer %s\n", run.renderer->Width(), run.renderer->Height(),
                SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", info.name ? info.name : "?");

    eng::Camera* cam = eng::Camera::Main();
    eng::Color bg = cam ? cam->backgroundColor : eng::Color{0, 0, 0, 1};
    SDL_Color clear{Uint8(bg.r * 255 + 0.5f), Uint8(bg.g * 255 + 0.5f), Uint8(bg.b * 255 + 0.5f), 255};

    std::vector<std::pair<std::string, double>> ratios, cpuRatios;
    for (const Moment& m : kMoments) {
        if (!only.empty() && std::find(only.begin(), only.end(), m.name) == only.end()) continue;
        BareText text;
        std::string line;
        if (m.typing) {
            // Past the zoom, so that the end screen opens the box and types its first line.
            Place(run, kMoments[0]);
            for (int i = 0; i < kZoomFrames + 60 && (!TextHandler::Instance || TextHandler::Instance->ShownText().empty()); ++i)
                run.Step();
            if (!TextHandler::Instance || TextHandler::Instance->ShownText().empty() || !EndScreen::Instance ||
                EndScreen::Instance->EndText.empty())
                Fail("the end screen's first line did not start typing");
            line = EndScreen::Instance->EndText[0];
            // The rest of the box's opening, so that it stands at its full size.
            for (int i = 0; i < 30; ++i) run.Step();
            TextBoxQuads(run, line, text);
        }
        Place(run, m);
        BareQuads wall = WallQuads(run);
        std::vector<const BareQuads*> bare{&wall};
        if (m.typing) {
            bare.push_back(&text.panel);
            bare.push_back(&text.line);
        }
        // The typing loop adds a letter a frame, starting over at the end of the line.
        size_t typed = 0;
        eng::Text* shown = TextHandler::Instance->GetComponent<eng::Text>();
        auto type = [&] {
            if (!m.typing) return;
            typed = typed >= line.size() ? 1 : typed + 1;
            shown->text = line.substr(0, typed);
        };
        auto game = [&] { run.renderer->RenderFrame(); };
        auto bareDraw = [&] { DrawBare(r, bare, clear); };
        Samples ours, theirs, warm;
        for (int i = 0; i < kWarmFrames; ++i) {
            type();
            Frame(warm, r, game);
            Frame(warm, r, bareDraw);
        }
        // Frame by frame in turn, so that both see the same load on the machine; which goes first
        // alternates, so that neither always follows the other.
        for (int i = 0; i < frames; ++i) {
            type();
            if (i % 2 == 0) {
                Frame(ours, r, game);
                Frame(theirs, r, bareDraw);
            } else {
                Frame(theirs, r, bareDraw);
                Frame(ours, r, game);
            }
            if (i % 32 == 0) SDL_PumpEvents();
        }
        const eng::Renderer::Stats& st = run.renderer->LastStats();
        double a = ours.Median(), b = theirs.Median();
        std::printf("%-10s game %.3f ms (cpu %.3f ms), bare %.3f ms (cpu %.3f ms); game drew %d objects in %d "
                    "batches over %d cameras, bare %zu quads\n",
                    m.name, a * 1e3, ours.CpuPerFrame() * 1e3, b * 1e3, theirs.CpuPerFrame() * 1e3,
                    st.drawn, st.batches, st.cameras,
                    (wall.corners.size() + text.panel.corners.size() + text.line.corners.size()) / 4);
        ratios.push_back({m.name, b > 0 ? a / b : 0});
        cpuRatios.push_back({m.name, theirs.cpu > 0 ? ours.CpuPerFrame() / theirs.CpuPerFrame() : 0});
    }
    for (auto& [name, ratio] : ratios) std::printf("window-draw %s ratio %.3f\n", name.c_str(), ratio);
    for (auto& [name, ratio] : cpuRatios) std::printf("window-cpu %s ratio %.3f\n", name.c_str(), ratio);
    return 0;
}
