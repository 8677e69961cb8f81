// BannerScript: a pop-up banner on the monitor. Its origin is its top-right corner, where the
// close box is. It opens somewhere on the monitor in front of the older ones, ignores clicks for
// its first half second, wanders along one axis (or sits still), closes from its close box, and
// answers a click anywhere else on it with an error, a flash and one more banner.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class BannerScript : public eng::Component {
public:
    static constexpr float kCloseBox = 0.4375f;  // the close box's size from the corner

    std::shared_ptr<eng::Sprite> AltSprite;      // the close box pressed
    std::shared_ptr<eng::AudioClip> ClickError;  // a click beside the close box
    eng::BoxCollider2D* myCollider = nullptr;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Vec2 mySize;
    eng::Vec2 minPos;  // bounds of its position (its top-right corner)
    eng::Vec2 maxPos;
    int indexOf = 0;   // its place among the open banners when it opened
    bool direction = false;   // heading for maxPos
    bool horizontal = false;  // wanders along x; otherwise y
    bool isStatic = false;
    bool shaking = false;
    float zVal = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("AltSprite", &T::AltSprite)("ClickError", &T::ClickError);
    }

    // Opening: joins the open banners, places itself, and arms its collider after 0.5 s.
    void OnEnable() override;
    // The wandering.
    void Update() override;

    // A click at _point (world) on it.
    void Clicked(eng::Vec2 _point);
    // The close box: pressed look, then gone.
    eng::Routine Close();
    // A short shake: the refusal of a click elsewhere. A running shake is not restarted.
    void Shake();
    // Gone at once.
    void DestroyMe();
    void ActivateCollider();
    void MoveHorizontal(float _delta);
    void MoveVertical(float _delta);

private:
    void LeaveList();
    // One axis of the wandering; returns the new coordinate.
    float Wander(float c, float lo, float hi);
};
