// The browser backend (Emscripten): the page's canvas as the window, touch and the mouse as
// fingers, the browser's motion events as the phone's sensors, Web Audio through OpenAL, and saves
// carried from the page's file system to IndexedDB. A hidden page (another tab, a locked phone)
// pauses game time and sound. Nothing here blocks: the browser calls the app once per frame.
#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/platform/browser_motion.h"
#include "engine/platform/desktop_sensors.h"
#include "engine/platform/platform.h"
#include "engine/platform/save_sync.h"
#include "engine/platform/sdl_fingers.h"
#include "engine/platform/sdl_keys.h"
#include "engine/platform/sound_pause.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// The part of the world that must fit on the screen, 5.625 x 10 units, is 9:16; DensityFor scales
// by whichever side is tighter.
constexpr float kWorldUnitsHigh = 10.0f;
constexpr float kWorldUnitsWide = 5.625f;
constexpr float kMaxFrameDelta = 0.1f;
constexpr float kResumeFrameDelta = 1.0f / 60.0f;

// The page's part of a store (web/site/game.js): FS.syncfs into IndexedDB, its end reported back
// through Module.ddStoreState (0 idle, 1 running, 2 stored, 3 failed).
EM_JS(void, dd_start_store, (), {
    if (Module.ddStore) Module.ddStore(); else Module.ddStoreState = 3;
});
// The "| 0" turns a state the page has not set yet into 0, so it reads as idle.
EM_JS(int, dd_store_state, (), { return Module.ddStoreState | 0; });
// Back to idle once the end of a store has been read, so that CarrySaves reports each end to
// SaveSync a single time.
EM_JS(void, dd_store_seen, (), { Module.ddStoreState = 0; });
// iPads may present themselves as a Mac, so a "MacIntel" platform with more than one touch point
// counts as iOS too. The answer goes to AccelerationFromBrowser with each reading.
EM_JS(int, dd_is_ios, (), {
    var ua = navigator.userAgent || "";
    return (/iPad|iPhone|iPod/.test(ua) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1)) ? 1 : 0;
});
// performance.now() counts milliseconds and does not jump with the wall clock. Frame times and the
// save hold both use it, so SaveSync's times compare with each other.
EM_JS(double, dd_now_seconds, (), { return performance.now() / 1000; });
// The phone's vibration; browsers without it (iOS Safari, desktops) ignore the pulse.
EM_JS(void, dd_vibrate, (int ms), {
    if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(ms);
});

// Open brings up the window, modules and sensors, OpenRenderer the drawing. After that PollEvents
// does the work of a frame: it feeds Input and the sensors, follows the pause and moves saves
// along. The event watch and the motion callback run outside that path, with a raw pointer to this
// object, so the destructor must unhook both.
class WebPlatform final : public Platform {
public:
    explicit WebPlatform(Engine& engine) : engine_(engine) {}
    ~WebPlatform() override;

    bool Open(std::string& error) override;
    bool OpenRenderer(std::string& error) override;
    bool PollEvents() override;
    float FrameDelta() override;
    bool Paused() const override { return hidden_.load(); }
    bool Holding() const override { return saves_.Holding(dd_now_seconds()); }
    void Present() override;
    void PresentFirstFrame(Color picture, Color bars, float aspect) override;
    bool HasWindow() const override { return window_ != nullptr; }

private:
    static int EventWatch(void* self, SDL_Event* e);
    static EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* self);
    // Pixels per world unit, the smaller of the two fits so that neither side is cut off. A 1080 x
    // 2400 canvas gives min(240, 192) = 192: the width fits exactly and there is height to spare.
    float DensityFor(int pixelW, int pixelH) const {
        return std::min(float(pixelH) / kWorldUnitsHigh, float(pixelW) / kWorldUnitsWide);
    }
    void HandleEvent(const SDL_Event& e);
    void HandleFinger(const SDL_TouchFingerEvent& f);
    void UpdatePause();
    void CarrySaves();

    Engine& engine_;
    Input* input_ = nullptr;
    Renderer* renderer_ = nullptr;
    Audio* audio_ = nullptr;
    // Null until Open has the Audio module; the watch is added earlier and skips the sound while
    // it reads null.
    std::atomic<Audio*> watchedAudio_{nullptr};  // audio_, as the event watch's thread may read it
    SDL_Window* window_ = nullptr;
    std::unique_ptr<DesktopSensors> sensors_;
    FingerIds fingers_;
    RawFingers rawFingers_;
    SaveSync saves_;
    bool ios_ = false;
    bool watching_ = false;
    bool quit_ = false;
    std::atomic<bool> hidden_{false};
    bool wasPaused_ = false;
    // Starts true because lastSeconds_ holds no earlier frame yet: the first FrameDelta gives the
    // fixed resume step instead of measuring from 0.
    bool resumed_ = true;
    double lastSeconds_ = 0;
    int64_t lastPresentedFrame_ = -1;
};

// Both callbacks go first, as they hold this pointer.
WebPlatform::~WebPlatform() {
    emscripten_set_devicemotion_callback(nullptr, 0, nullptr);
    if (watching_) SDL_DelEventWatch(&WebPlatform::EventWatch, this);
    // The Renderer module belongs to the engine and may outlive this backend, so it moves to a
    // tiny software surface before its window is destroyed. The checks run in this order because
    // engine_ may be used only while it is still the live engine.
    if (renderer_ && HasEngine() && &engine() == &engine_ && engine_.Module<Renderer>() == renderer_)
        renderer_->UseSoftwareTarget(1, 1);
    sensors_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WebPlatform::Open(std::string& error) {
    // The mouse's left button arrives as finger events, while real touches make no mouse events.
    // Each press thus reaches the engine by one path, not two.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // Keys only while the game's canvas has them, so the page's own controls keep working.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    if (!engine_.Module<Input>()) engine_.AddModule<Input>();
    input_ = engine_.Module<Input>();
    // Must come before OpenRenderer makes SDL's renderer, whose own watch rewrites finger
    // coordinates; RawFingers needs to see them first.
    SDL_AddEventWatch(&WebPlatform::EventWatch, this);
    watching_ = true;
    // The canvas is sized by the page (the whole screen); SDL follows it, in device pixels.
    window_ = SDL_CreateWindow("Dreary Days", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        return false;
    }
    renderer_ = engine_.Module<Renderer>();
    if (!renderer_) renderer_ = &engine_.AddModule<Renderer>();
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // A canvas without a size yet would give a density of 0, so it is skipped here and
    // OpenRenderer sets the density later.
    if (pw > 0 && ph > 0) renderer_->SetPixelDensity(DensityFor(pw, ph));
    audio_ = engine_.Module<Audio>();
    if (!audio_) audio_ = &engine_.AddModule<Audio>(true);
    watchedAudio_ = audio_;
    Haptics* haptics = Haptics::Of(engine_);
    if (!haptics) haptics = &engine_.AddModule<Haptics>();
    // The callback captures nothing, so it may stay in the module after this backend is gone.
    haptics->SetDevice([](int ms) { dd_vibrate(ms); });

    sensors_ = std::make_unique<DesktopSensors>(*input_);
    sensors_->SetFingerStandIns(true);
    input_->SetTouchStandIns(true);
    sensors_->Open();
    ios_ = dd_is_ios() != 0;
    // Registered last, since OnMotion uses sensors_ and ios_.
    emscripten_set_devicemotion_callback(this, 0, &WebPlatform::OnMotion);
    engine_.Log("sensors: the browser's motion events when it sends them; until then a finger's drag tilts, two fingers turn");
    return true;
}

bool WebPlatform::OpenRenderer(std::string& error) {
    if (!renderer_->UseWindow(window_)) {
        error = "cannot draw into the page: " + renderer_->LastError();
        return false;
    }
    renderer_->SetDrawEveryFrame(true);
    const int pw = renderer_->Width(), ph = renderer_->Height();
    // Sets the density again only when the real drawable differs from the size Open measured,
    // since content may already be loading for the first value.
    if (pw > 0 && ph > 0 && DensityFor(pw, ph) != renderer_->PixelDensity()) renderer_->SetPixelDensity(DensityFor(pw, ph));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_->Sdl(), &info);
    engine_.Log("window: " + std::to_string(pw) + "x" + std::to_string(ph) + " pixels, browser canvas, renderer " +
                (info.name ? info.name : "?"));
    return true;
}

// Feeds the acceleration and the rotation rate separately, so a browser that gives just one of
// them leaves the other emulated.
EM_BOOL WebPlatform::OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    if (!p->sensors_ || !e) return EM_FALSE;
    // A browser without the sensors may send events whose readings are missing (NaN here: this
    // Emscripten fills no supportedFields) or all zero.
    auto given = [](double x, double y, double z) {
        // One missing axis rejects the whole triple: (NaN, 0, 9.8) fails and (0, 0, 9.8) passes.
        // This matters because the first reading fed ends the emulation of that sensor for good.
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && (x != 0 || y != 0 || z != 0);
    };
    if (given(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY, e->accelerationIncludingGravityZ))
    {
        // Asked before feeding: the first reading makes the sensor real, so this line is logged
        // once.
        if (!p->sensors_->RealAccelerometer()) p->engine_.Log("sensors: accelerometer: the browser's motion events");
        p->sensors_->FeedDeviceAcceleration(AccelerationFromBrowser(
            e->accelerationIncludingGravityX, e->accelerationIncludingGravityY, e->accelerationIncludingGravityZ, p->ios_));
    }
    if (given(e->rotationRateAlpha, e->rotationRateBeta, e->rotationRateGamma))
    {
        if (!p->sensors_->RealGyroscope()) p->engine_.Log("sensors: gyroscope: the browser's motion events");
        p->sensors_->FeedDeviceRotationRate(RotationRateFromBrowser(e->rotationRateAlpha, e->rotationRateBeta, e->rotationRateGamma));
    }
    return EM_FALSE;
}

// SDL calls this when an event is sent, before PollEvents takes it from the queue, and possibly on
// another thread. It therefore touches only atomics, the locked RawFingers and the audio call
// meant for any thread.
int WebPlatform::EventWatch(void* self, SDL_Event* e) {
    auto* p = static_cast<WebPlatform*>(self);
    if (e->type == SDL_FINGERDOWN || e->type == SDL_FINGERMOTION || e->type == SDL_FINGERUP) {
        p->rawFingers_.Keep(e->tfinger);
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) {
        // A hidden page gets no more frames: the sound stops now, not at the next one.
        p->hidden_ = true;
        if (Audio* audio = p->watchedAudio_.load()) audio->HoldFromAnyThread();
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
        // Only the flag changes here; the sound resumes in UpdatePause at the next poll, which
        // also notices held sound when the page was hidden and shown between two frames.
        p->hidden_ = false;
    }
    // SDL ignores what an event watch returns; the event stays in the queue either way.
    return 1;
}

bool WebPlatform::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Needs all of the frame's events taken first, as it reports the turning that drags have added
    // up since the last call.
    if (sensors_) sensors_->EndEvents(engine_.DeltaTime());
    UpdatePause();
    CarrySaves();
    return !quit_ && !engine_.QuitRequested();
}

// Reads the end of the running store before asking for a new one. If flush 5 comes while the store
// for flush 4 runs, AfterFrame only notes it; once the state is 2, Stored frees the slot and
// AfterFrame starts the next store in the same call.
void WebPlatform::CarrySaves() {
    const int state = dd_store_state();
    if (state >= 2) {
        if (state == 3) engine_.LogError("saves: the browser's storage did not take the save; it stays in this page until the next save");
        // Must come before dd_start_store below, or it would wipe out the state of the new store.
        dd_store_seen();
        saves_.Stored(state == 2, dd_now_seconds());
    }
    if (saves_.AfterFrame(engine_.savesWritten, dd_now_seconds())) dd_start_store();
}

void WebPlatform::UpdatePause() {
    // Only ever sets resumed_; FrameDelta clears it. A resume is therefore remembered until a step
    // really asks for its time.
    if (FollowPauseWithSound(audio_, Paused(), wasPaused_)) resumed_ = true;
}

void WebPlatform::HandleEvent(const SDL_Event& e) {
    int ww = 0, wh = 0;
    // Mouse events use these window units, not device pixels. Without a window both stay 0, and
    // the pointer code below skips its division.
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // The sensors look at every event without consuming it, so one finger drag can both tilt the
    // device and reach the game as a touch.
    if (sensors_) sensors_->OnEvent(e, ww, wh);
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) renderer_->SyncScreenSize();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; dropping the repeats leaves one down and one up
            // for each press.
            if (e.key.repeat) break;
            Key key = KeyFromSdl(e.key.keysym.sym);
            if (key == Key::None) break;
            if (e.type == SDL_KEYDOWN) input_->FeedKeyDown(key);
            else input_->FeedKeyUp(key);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger); break;
        case SDL_MOUSEMOTION:
            // Only hovering is handled here: with the left button held, the motion already comes
            // as a finger event. Window y runs down and the engine's runs up, so y 240 in a window
            // 960 high, on a screen of 1920 pixels, becomes 0.75 * 1920 = 1440.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !(e.motion.state & SDL_BUTTON_LMASK) && ww > 0 && wh > 0)
                input_->FeedPointerPosition(Vec2(float(e.motion.x) / float(ww) * float(engine_.screen.width),
                                                 (1.0f - float(e.motion.y) / float(wh)) * float(engine_.screen.height)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                input_->FeedSecondaryButton(e.type == SDL_MOUSEBUTTONDOWN);
            break;
        default: break;
    }
}

void WebPlatform::HandleFinger(const SDL_TouchFingerEvent& f) {
    const SDL_FPoint raw = rawFingers_.Take(f);
    const Vec2 at(raw.x * float(engine_.screen.width), (1.0f - raw.y) * float(engine_.screen.height));
    FeedFinger(*input_, fingers_, f, at);
}

void WebPlatform::PresentFirstFrame(Color picture, Color bars, float aspect) {
    // PresentPlaceholder takes the bars' colour first, the reverse of this method's order.
    if (renderer_) renderer_->PresentPlaceholder(bars, picture, aspect);
}

// Measures from the previous call, within 0 to 0.1 s: a stall of 0.5 s moves the game on by 0.1 s.
// After a resume it returns 1/60 s, yet still stores the time, so the next frame measures from
// here and not from before the pause.
float WebPlatform::FrameDelta() {
    const double now = dd_now_seconds();
    float dt = kResumeFrameDelta;
    if (!resumed_) dt = std::clamp(float(now - lastSeconds_), 0.0f, kMaxFrameDelta);
    resumed_ = false;
    lastSeconds_ = now;
    return dt;
}

void WebPlatform::Present() {
    if (!renderer_) return;
    // An unchanged frame count means the engine has not stepped since the last call, as when
    // paused or holding. The frame is drawn again because SDL does not keep the back buffer's
    // contents after a present.
    if (engine_.FrameCount() == lastPresentedFrame_) renderer_->RenderFrame();
    lastPresentedFrame_ = engine_.FrameCount();
    renderer_->Present();
}

}  // namespace

std::unique_ptr<Platform> Platform::CreateWeb(Engine& engine) {
    return std::make_unique<WebPlatform>(engine);
}

}  // namespace eng
#endif
