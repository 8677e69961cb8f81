// Camera: an orthographic view of the world drawn into a rectangle of the screen.
//
// It looks at the world around its object's position: OrthographicSize is half the visible
// height in world units (5 shows 10 units high, 5.625 wide on a 9:16 screen). The viewport is the
// normalised screen rectangle it draws into (x, y from the bottom left). Cameras draw in depth
// order; each first clears its viewport as ClearFlags say, then draws the renderables whose
// object layer is in its CullingMask. The camera's own rotation and scale are not used: the game
// never turns its cameras.
#pragma once
#include "engine/core/component.h"
#include "engine/render/render_types.h"

namespace eng {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};
    Rect viewport{0, 0, 1, 1};
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = -1;  // bit n set: objects of layer n are drawn

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        // 0 or less shows nothing but the background: a content slip, never a wanted view.
        f("OrthographicSize", &T::orthographicSize, "a number above 0 (half the visible height in world units)",
          [](const float& v) { return v > 0; })("BackgroundColor", &T::backgroundColor)(
            "Viewport", &T::viewport)("Depth", &T::depth)("ClearFlags", &T::clearFlags)(
            "CullingMask", &T::cullingMask);
    }

    // The main camera of the current engine (see Renderer::MainCamera), or null.
    static Camera* Main();

    // The viewport in screen pixels (origin bottom left, y up).
    Rect PixelRect() const;
    // Width over height of the viewport.
    float Aspect() const;
    // The world rectangle this camera shows.
    Rect WorldView() const;
    // Screen pixels (origin bottom left, y up) to world units and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Viewport-normalised coordinates (0..1 across this camera's rectangle) to world units.
    Vec2 ViewportToWorldPoint(Vec2 v) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((unsigned(cullingMask) >> layer) & 1u); }
    // Without a renderer module, the first camera still gives engine.screen its mapping.
    void Awake() override;

    // Order of creation, the tie-breaker between cameras of equal depth.
    uint64_t Sequence() const { return sequence_; }

private:
    friend class Renderer;
    uint64_t sequence_ = 0;
};

// The orientation of the current engine's screen (from its size).
ScreenOrientation CurrentScreenOrientation();

}  // namespace eng

ENG_ENUM_NAMES(eng::CameraClearFlags, "SolidColor", "DepthOnly", "Nothing")
