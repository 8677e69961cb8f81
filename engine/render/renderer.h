// Renderer: the engine module that owns the SDL_Renderer target and draws the frame.
//
// A frame is every enabled camera in depth order (each clears its viewport as its flags say and
// draws the renderables in its culling mask, sorted), then every screen-space canvas on top.
// Headless runs draw into a software surface only when asked (screenshots, pixel tests); the
// desktop draws into the window every frame. The main camera (tag "MainCamera", else the first
// camera made) defines engine.screen's screen <-> world mapping; engine.screen's size follows the
// target's size.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class Engine;
class Camera;
class Canvas;
class Component;
class Renderable;
class SpriteMask;
class DrawList;

// Pixels per world unit at which SVG art is rasterised when no renderer says otherwise: a 540 x 960
// screen showing 10 world units high.
inline constexpr float kDefaultPixelDensity = 96.0f;

class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Headless: draws into a w x h surface with SDL's software renderer. Replaces any target.
    bool UseSoftwareTarget(int w, int h);
    // Desktop: draws into the window (accelerated if possible). Replaces any target.
    bool UseWindow(SDL_Window* window);
    bool HasTarget() const { return sdl_ != nullptr; }
    // Why the last Use... call failed.
    const std::string& LastError() const { return error_; }

    // Draws all cameras, then the canvases. Does nothing without a target.
    void RenderFrame();
    // Shows the drawn frame in the window (nothing for the software target).
    void Present();
    // Whether the Render phase draws every frame (desktop) or only on request (headless).
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool DrawEveryFrame() const { return drawEveryFrame_; }
    int FramesDrawn() const { return framesDrawn_; }

    // Writes the last drawn frame as PNG (draws one first if none was drawn yet). On a window,
    // call between RenderFrame and Present. False, with a logged reason, on failure.
    bool SaveScreenshot(const std::string& path);
    // A copy of the last drawn frame (ARGB8888); the caller frees it with SDL_FreeSurface.
    SDL_Surface* ReadPixels();
    // One pixel of the last drawn frame, x right and y down from the top left (image order).
    Color PixelAt(int x, int yFromTop);

    // Pixels per world unit for rasterising SVG art. The platform sets it from the real screen
    // before content loads; sprites already loaded keep their resolution. Content may load on
    // another thread while the window's renderer is made, which sets it again.
    float PixelDensity() const { return pixelDensity_.load(std::memory_order_relaxed); }
    void SetPixelDensity(float pixelsPerUnit) { pixelDensity_.store(pixelsPerUnit, std::memory_order_relaxed); }

    // Target size in pixels (engine.screen follows it).
    int Width() const;
    int Height() const;
    ScreenOrientation Orientation() const;

    // The camera that maps the screen: tag "MainCamera" first, else the first camera made; only
    // enabled cameras on active objects count. Null when there is none.
    Camera* MainCamera() const;
    // Enabled cameras in draw order (depth, then creation).
    std::vector<Camera*> Cameras() const;
    const std::vector<SpriteMask*>& Masks() const { return masks_; }

    // For draw code: the SDL renderer and the token whose lifetime is that of its textures.
    SDL_Renderer* Sdl() const { return sdl_; }
    const std::shared_ptr<void>& TextureOwner() const { return textureOwner_; }

    // Counts of the last frame, for benchmarks and tests.
    struct Stats {
        int cameras = 0;
        int drawn = 0;      // renderables drawn (summed over cameras)
        int batches = 0;    // SDL_RenderGeometry calls
        int vertices = 0;
    };
    const Stats& LastStats() const { return stats_; }

    // Takes the target's size now (a resized window) instead of at the next frame.
    void SyncScreenSize();
    // Fills the target with bars and, inside them, the largest centred rectangle of the given
    // width / height in picture, and presents it: the window's first frame, before any content.
    void PresentPlaceholder(Color bars, Color picture, float aspect);

private:
    void Track(Component* c, bool added);
    void DestroyTarget();
    void DrawCamera(Camera& cam, DrawList& list);
    void SortRenderables();
    void EnabledCameras(std::vector<Camera*>& out) const;

    Engine& engine_;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;   // the software target
    SDL_Window* window_ = nullptr;
    std::shared_ptr<void> textureOwner_;
    std::string error_;
    bool drawEveryFrame_ = false;
    bool drawnOnce_ = false;
    int framesDrawn_ = 0;
    std::atomic<float> pixelDensity_{kDefaultPixelDensity};
    uint64_t nextSequence_ = 1;
    // Draw order keys, kept in last frame's order: a scene that did not change order (most
    // frames) is checked in one pass instead of sorted again.
    struct SortKey {
        int layer;
        int order;
        float z;
        uint64_t seq;
        Renderable* r;
        bool shown;
    };
    std::vector<SortKey> keys_;
    bool keysStale_ = true;  // renderables came or went
    std::vector<Renderable*> renderables_;
    std::vector<Renderable*> sorted_;
    std::vector<Camera*> frameCameras_;
    std::vector<Canvas*> frameCanvases_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    std::vector<SpriteMask*> masks_;
    std::unique_ptr<DrawList> list_;
    Stats stats_;
};

// The pixel density of the current engine's renderer, or the default when there is none.
float CurrentPixelDensity();
// The current engine's renderer, or null.
Renderer* CurrentRenderer();

}  // namespace eng
