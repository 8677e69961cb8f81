/*
 * Maps points between screen pixels, viewport fractions and world units, and chooses which camera
 * counts as the main one. Conversions build on PixelRect and WorldView, which are worked out on
 * each call from the screen size, the viewport and the object's position, so a resize or a moved
 * camera takes effect at once. The functions installed on the screen look up the main camera each
 * time they run, and without one they use a fixed view centred on the world origin.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/quad_geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_mapping.h"

namespace eng {

namespace {

constexpr float kDefaultViewHeight = 10.0f;  // world units shown when there is no camera

}  // namespace

// A renderer module's answer is final, even when it is null. Without one, an active camera tagged
// MainCamera wins, and failing that the first active camera found.
Camera* MainCameraOf(const Engine& e) {
    if (Renderer* r = e.Module<Renderer>()) return r->MainCamera();
    Camera* first = nullptr;
    for (Camera* c : e.FindComponents<Camera>()) {
        if (!c->ActiveAndEnabled()) continue;
        if (c->object()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void InstallScreenMapping(Engine& e) {
    // The lambdas keep this pointer for as long as the screen holds them, so the engine must stay
    // at the same address.
    Engine* eng = &e;
    e.screen.screenToWorld = [eng](Vec2 p) {
        if (Camera* c = MainCameraOf(*eng)) return c->ScreenToWorldPoint(p);
        // On a 1080 by 1920 screen a unit is 192 pixels, so pixel (540, 1152) maps to world (0,
        // 1).
        float unit = float(eng->screen.height) / kDefaultViewHeight;
        return Vec2{(p.x - eng->screen.width * 0.5f) / unit, (p.y - eng->screen.height * 0.5f) / unit};
    };
    e.screen.worldToScreen = [eng](Vec2 p) {
        if (Camera* c = MainCameraOf(*eng)) return c->WorldToScreenPoint(p);
        float unit = float(eng->screen.height) / kDefaultViewHeight;
        return Vec2{p.x * unit + eng->screen.width * 0.5f, p.y * unit + eng->screen.height * 0.5f};
    };
}

void Camera::Awake() {
    // A mapping that is already set stays in place.
    if (!engine().screen.screenToWorld) InstallScreenMapping(engine());
}

Camera* Camera::Main() { return HasEngine() ? MainCameraOf(eng::engine()) : nullptr; }

Rect Camera::PixelRect() const {
    float w = float(engine().screen.width), h = float(engine().screen.height);
    return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Rect Camera::WorldView() const {
    Vec3 p = object()->Position();
    float hh = orthographicSize, hw = orthographicSize * Aspect();
    return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    Rect view = WorldView();
    return {view.x + v.x * view.w, view.y + v.y * view.h};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
    Rect pr = PixelRect();
    // A viewport without area would divide by zero below, so every pixel maps to the middle of the
    // view.
    if (pr.w <= 0 || pr.h <= 0) return WorldView().Center();
    // With a viewport from 0.5 to 1 across a 1000 pixel wide screen, pixel 750 becomes (750 - 500)
    // / 500 = 0.5, the camera's centre.
    return ViewportToWorldPoint({(s.x - pr.x) / pr.w, (s.y - pr.y) / pr.h});
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    Rect pr = PixelRect(), view = WorldView();
    if (view.w <= 0 || view.h <= 0) return pr.Center();
    return {pr.x + (w.x - view.x) / view.w * pr.w, pr.y + (w.y - view.y) / view.h * pr.h};
}

ScreenOrientation CurrentScreenOrientation() {
    if (!HasEngine()) return ScreenOrientation::Portrait;
    const Screen& s = eng::engine().screen;
    // A square screen counts as portrait.
    return s.width > s.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

ENG_REGISTER_COMPONENT(Camera)

}  // namespace eng
