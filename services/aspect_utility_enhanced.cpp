/*
 * Works out a viewport from the screen's width divided by its height and applies it to the camera
 * in cam. Awake copies the component's settings into statics, because SetCamera is static and
 * reads them there; Update repeats the call when the width or height differs from the last one
 * seen. The statics are shared, so with several components the one that wakes last decides the
 * settings.
 */
#include "services/aspect_utility_enhanced.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

bool AspectUtilityEnhanced::_landscapeModeOnly = true;
float AspectUtilityEnhanced::wantedAspectRatio = 0.5625f;
eng::Ref<eng::Camera> AspectUtilityEnhanced::cam;
eng::Ref<eng::Camera> AspectUtilityEnhanced::backgroundCam;

ENG_REGISTER_COMPONENT(AspectUtilityEnhanced)

namespace {

// The bars' colour: the palette's dark grey.
constexpr eng::Color kBarColor{0.1647f, 0.1725f, 0.1803f, 1};
constexpr float kFirstDepth = -2147483648.0f;

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// 0.5625 and 0.569 both become 0.56, so a slight difference in ratio need not produce bars.
float CutToHundredths(float v) { return std::floor(v * 100.0f) / 100.0f; }

}  // namespace

void AspectUtilityEnhanced::Awake() {
    _landscapeModeOnly = landscapeModeOnly;
    cam = GetComponent<eng::Camera>();
    if (!cam) cam = eng::Camera::Main();
    if (!cam) {
        eng::LogError("No camera available");
        return;
    }
    eng::Log("Setting the main camera " + cam->object()->name);
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
    lastWidth_ = engine().screen.width;
    lastHeight_ = engine().screen.height;
}

void AspectUtilityEnhanced::Update() {
    const int w = engine().screen.width, h = engine().screen.height;
    if (!cam || (w == lastWidth_ && h == lastHeight_)) return;
    lastWidth_ = w;
    lastHeight_ = h;
    SetCamera();
}

void AspectUtilityEnhanced::OnDestroy() {
    // A camera found through Camera::Main sits on another object and stays referenced.
    if (cam && cam->object() == object()) cam = nullptr;
    DropBackground();
}

void AspectUtilityEnhanced::DropBackground() {
    if (eng::Camera* bg = backgroundCam) bg->object()->Destroy();
    backgroundCam = nullptr;
}

void AspectUtilityEnhanced::SetCamera() {
    eng::Camera* main = cam;
    if (!main) return;
    eng::Engine& e = main->engine();
    float w = float(e.screen.width), h = float(e.screen.height);
    // The screen's own shape tells its orientation (a desktop window has no device sensor).
    if (w > h) {
        eng::Log("Landscape detected...");
    } else {
        eng::Log("Portrait detected...?");
        // A portrait size is measured as if turned: 1080 by 1920 counts as 1920 by 1080.
        if (w < h && _landscapeModeOnly) std::swap(w, h);
    }
    // A height of zero falls back to the wanted ratio, which leads to the full viewport below.
    float a = h > 0 ? w / h : wantedAspectRatio;
    float r = wantedAspectRatio;
    eng::Log("currentAspectRatio = " + Number(a) + ", wantedAspectRatio = " + Number(r));
    if (CutToHundredths(a) == CutToHundredths(r)) {
        main->viewport = {0, 0, 1, 1};
        DropBackground();
        return;
    }
    // Too wide: a = 1.125 with r = 0.5625 gives half the width, starting at 0.25. Too tall: a =
    // 0.45 gives a height of 0.8, starting at 0.1.
    if (a > r) main->viewport = {(1 - r / a) / 2, 0, r / a, 1};
    else main->viewport = {0, (1 - a / r) / 2, 1, a / r};
    if (!backgroundCam) {
        eng::Object* o = e.CreateObject("BackgroundCam");
        auto* bg = o->AddComponent<eng::Camera>();
        bg->depth = kFirstDepth;
        bg->clearFlags = eng::CameraClearFlags::SolidColor;
        bg->backgroundColor = kBarColor;
        // With no layer to draw, this camera just clears the screen to the bar colour.
        bg->cullingMask = 0;
        backgroundCam = bg;
    }
}
