// The desktop backend: an SDL2 window in portrait, the mouse as the first touch, real or emulated
// sensors, the default sound device, and a pause whenever the window is not in front.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_sensors.h"
#include "engine/platform/sdl_haptics.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_fingers.h"
#include "engine/platform/sdl_keys.h"
#include "engine/platform/sound_pause.h"
#include "engine/platform/x11_window_manager.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

constexpr int kWindowWidth = 540;   // logical size: 9:16 portrait
constexpr int kWindowHeight = 960;
constexpr float kDisplayShare = 0.9f;       // of a display too small for the full window
constexpr float kWorldUnitsHigh = 10.0f;
constexpr float kWorldUnitsWide = 5.625f;
constexpr float kMaxFrameDelta = 0.1f;      // a stall (a dragged window, a breakpoint) is not a jump
constexpr float kResumeFrameDelta = 1.0f / 60.0f;
constexpr double kMinFrameSeconds = 1.0 / 240.0;  // without vsync, do not spin the CPU
constexpr int kPausedWaitMs = 50;

class DesktopPlatform final : public Platform {
public:
    explicit DesktopPlatform(Engine& engine) : engine_(engine) {}
    ~DesktopPlatform() override;

    bool Open(std::string& error) override;
    bool OpenRenderer(std::string& error) override;
    bool PollEvents() override;
    float FrameDelta() override;
    bool Paused() const override { return focusLost_ || minimised_ || background_.load(); }
    void Present() override;
    void PresentFirstFrame(Color picture, Color bars, float aspect) override;
    bool HasWindow() const override { return window_ != nullptr; }

private:
    static int EventWatch(void* self, SDL_Event* e);
    void SetHints();
    bool OpenWindow(std::string& error);
    float DensityFor(int pixelW, int pixelH) const;
    void HandleEvent(const SDL_Event& e);
    void HandleKey(const SDL_KeyboardEvent& k);
    void HandleFinger(const SDL_TouchFingerEvent& f);
    void ToggleFullscreen();
    void UpdatePause();
    Vec2 FingerToScreen(float x, float y) const;
    bool EngineAlive() const { return HasEngine() && &engine() == &engine_; }

    Engine& engine_;
    Input* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    Audio* audio_ = nullptr;
    std::atomic<Audio*> watchedAudio_{nullptr};  // audio_, as the event watch's thread may read it
    SDL_Window* window_ = nullptr;
    std::unique_ptr<DesktopSensors> sensors_;
    std::unique_ptr<SdlHaptics> haptics_;
    FingerIds fingers_;
    RawFingers rawFingers_;
    bool sdlUp_ = false;
    bool watching_ = false;
    bool quit_ = false;
    bool focusLost_ = false;
    bool coveringDisplay_ = false;  // full screen done by hand: a borderless window over the display
    SDL_Rect windowed_{};           // where the window was before that
    bool minimised_ = false;
    std::atomic<bool> background_{false};
    bool wasPaused_ = false;
    bool resumed_ = true;  // the first frame, too, gets a plain step
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
    int64_t lastPresentedFrame_ = -1;
};

DesktopPlatform::~DesktopPlatform() {
    if (watching_) SDL_DelEventWatch(&DesktopPlatform::EventWatch, this);
    // The renderer draws into our window: it must let go of it before the window goes. It lives on
    // in the engine (when the app keeps the engine longer) with a tiny off-screen target.
    if (renderer_ && EngineAlive() && engine_.Module<Renderer>() == renderer_) renderer_->UseSoftwareTarget(1, 1);
    sensors_.reset();
    haptics_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_SENSOR);
}

void DesktopPlatform::SetHints() {
    // One input path: the mouse becomes finger 0, and real fingers do not also move the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_APP_NAME, "Dreary Days");
    // A software renderer would still open GL for the window's framebuffer, which fails (or
    // crawls) where there is no GL at all.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    if (driver && std::strcmp(driver, "software") == 0 && !std::getenv("SDL_FRAMEBUFFER_ACCELERATION"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool DesktopPlatform::Open(std::string& error) {
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    sdlUp_ = true;
    const bool sensorsUp = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;  // none is fine: emulated

    if (!engine_.Module<Input>()) engine_.AddModule<Input>();
    input_ = engine_.Module<Input>();
    // Before the renderer exists, so that our watch sees events before the renderer's own.
    SDL_AddEventWatch(&DesktopPlatform::EventWatch, this);
    watching_ = true;
    if (!OpenWindow(error)) return false;
    renderer_ = engine_.Module<Renderer>();
    if (!renderer_) renderer_ = &engine_.AddModule<Renderer>();
    // Art is rasterised for the real screen; the window's size in pixels says what it will be.
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (pw > 0 && ph > 0) renderer_->SetPixelDensity(DensityFor(pw, ph));

    audio_ = engine_.Module<Audio>();
    if (!audio_) audio_ = &engine_.AddModule<Audio>(true);
    watchedAudio_ = audio_;

    haptics_ = std::make_unique<SdlHaptics>(engine_);
    sensors_ = std::make_unique<DesktopSensors>(*input_);
    engine_.Log(sensorsUp ? sensors_->Open() : "sensors: accelerometer: arrow keys, gyroscope: right mouse drag");
    return true;
}

bool DesktopPlatform::OpenWindow(std::string& error) {
    int w = kWindowWidth, h = kWindowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < kWindowHeight) {
        h = int(float(usable.h) * kDisplayShare);
        w = h * kWindowWidth / kWindowHeight;
    }
    window_ = SDL_CreateWindow("Dreary Days", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kWindowWidth / 4, kWindowHeight / 4);
    return true;
}

// Pixels per world unit where the 9:16 view fits.
float DesktopPlatform::DensityFor(int pixelW, int pixelH) const {
    return std::min(float(pixelH) / kWorldUnitsHigh, float(pixelW) / kWorldUnitsWide);
}

bool DesktopPlatform::OpenRenderer(std::string& error) {
    if (!renderer_ || !window_) {
        error = "cannot draw into the window: it is not open";
        return false;
    }
    if (!renderer_->UseWindow(window_)) {
        // No working GPU path (a bare X server, a broken driver): SDL's software renderer draws
        // into the window's own surface.
        std::string first = renderer_->LastError();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!renderer_->UseWindow(window_)) {
            error = "cannot draw into the window: " + first + "; software: " + renderer_->LastError();
            return false;
        }
    }
    renderer_->SetDrawEveryFrame(true);
    const int pw = renderer_->Width(), ph = renderer_->Height();
    // A drawable other than the window's size in pixels: what loads from now on fits it.
    if (pw > 0 && ph > 0 && DensityFor(pw, ph) != renderer_->PixelDensity()) renderer_->SetPixelDensity(DensityFor(pw, ph));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_->Sdl(), &info);
    engine_.Log("window: " + std::to_string(pw) + "x" + std::to_string(ph) + " pixels, video " +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", renderer " +
                (info.name ? info.name : "?"));
    return true;
}

int DesktopPlatform::EventWatch(void* self, SDL_Event* e) {
    auto* p = static_cast<DesktopPlatform*>(self);
    if (e->type == SDL_FINGERDOWN || e->type == SDL_FINGERMOTION || e->type == SDL_FINGERUP) {
        p->rawFingers_.Keep(e->tfinger);
    } else if (e->type == SDL_APP_WILLENTERBACKGROUND) {
        // The system may give no time after this event (a phone sending the app away): stop now.
        p->background_ = true;
        if (Audio* audio = p->watchedAudio_.load()) audio->HoldFromAnyThread();
    } else if (e->type == SDL_APP_DIDENTERFOREGROUND) {
        p->background_ = false;
    }
    return 1;
}

bool DesktopPlatform::PollEvents() {
    SDL_Event e;
    // Nothing runs while paused: wait for events instead of spinning.
    if (Paused() && SDL_WaitEventTimeout(&e, kPausedWaitMs)) HandleEvent(e);
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // The emulated sensors move on by the last frame's game time, like everything the game sees.
    if (sensors_) sensors_->EndEvents(engine_.DeltaTime());
    UpdatePause();
    return !quit_ && !engine_.QuitRequested();
}

void DesktopPlatform::UpdatePause() {
    if (FollowPauseWithSound(audio_, Paused(), wasPaused_)) resumed_ = true;
}

void DesktopPlatform::HandleEvent(const SDL_Event& e) {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (sensors_) sensors_->OnEvent(e, ww, wh);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        // The system is short of memory (a phone about to kill background apps): keep only what
        // live scenes use.
        case SDL_APP_LOWMEMORY:
            if (auto* content = engine_.Module<Content>()) content->DropUnused();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                // The game's letterbox reads the screen's size in this frame's updates.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (renderer_) renderer_->SyncScreenSize();
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e.key); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger); break;
        case SDL_MOUSEMOTION:
            // Hover only: a pressed left button arrives as finger 0.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !(e.motion.state & SDL_BUTTON_LMASK) && ww > 0 && wh > 0)
                input_->FeedPointerPosition(FingerToScreen(float(e.motion.x) / float(ww), float(e.motion.y) / float(wh)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                input_->FeedSecondaryButton(e.type == SDL_MOUSEBUTTONDOWN);
            break;
        default: break;
    }
}

void DesktopPlatform::HandleKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode code = k.keysym.sym;
    if (k.type == SDL_KEYDOWN) {
        const bool altEnter = (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
        if (code == SDLK_F11 || altEnter) {
            if (!k.repeat) ToggleFullscreen();
            return;
        }
    }
    if (k.repeat) return;  // held keys are held, not pressed again
    Key key = KeyFromSdl(code);
    if (key == Key::None) return;
    if (k.type == SDL_KEYDOWN) input_->FeedKeyDown(key);
    else input_->FeedKeyUp(key);
}

void DesktopPlatform::HandleFinger(const SDL_TouchFingerEvent& f) {
    const SDL_FPoint raw = rawFingers_.Take(f);
    const Vec2 at = FingerToScreen(raw.x, raw.y);
    FeedFinger(*input_, fingers_, f, at);
}

// Finger coordinates are 0..1 over the window, y down, and may lie outside while a drag leaves
// it; the engine's screen is in pixels, y up. Not clamped: a drag past the edge keeps its sense.
Vec2 DesktopPlatform::FingerToScreen(float x, float y) const {
    return Vec2(x * float(engine_.screen.width), (1.0f - y) * float(engine_.screen.height));
}

void DesktopPlatform::ToggleFullscreen() {
    if (coveringDisplay_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        coveringDisplay_ = false;
        return;
    }
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect display;
    if (!full && OnXWithoutWindowManager(window_) &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
        // Nobody to ask for full screen: the window itself grows over the whole display.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        coveringDisplay_ = true;
        return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopPlatform::PresentFirstFrame(Color picture, Color bars, float aspect) {
    if (!renderer_) return;
    // Let the window be mapped first, or the picture is drawn into nothing.
    SDL_PumpEvents();
    renderer_->PresentPlaceholder(bars, picture, aspect);
}

float DesktopPlatform::FrameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = kResumeFrameDelta;
    if (!resumed_) dt = std::clamp(float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency())), 0.0f, kMaxFrameDelta);
    resumed_ = false;
    lastCounter_ = now;
    return dt;
}

void DesktopPlatform::Present() {
    if (!renderer_) return;
    // A paused game does not step, so nothing drew this frame: show the last picture again.
    if (engine_.FrameCount() == lastPresentedFrame_) renderer_->RenderFrame();
    lastPresentedFrame_ = engine_.FrameCount();
    renderer_->Present();
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const double spent = double(SDL_GetPerformanceCounter() - frameStart_) / double(freq);
    if (frameStart_ && spent < kMinFrameSeconds) SDL_Delay(Uint32((kMinFrameSeconds - spent) * 1000.0) + 1);
    frameStart_ = SDL_GetPerformanceCounter();
}

}  // namespace

std::unique_ptr<Platform> Platform::CreateDesktop(Engine& engine) {
    return std::make_unique<DesktopPlatform>(engine);
}

}  // namespace eng
