// PillGame_pillHolder: the bottle in the player's hand, an object named "PillHolder". A touch that
// begins on it grabs it and drags it sideways; a flick upwards of 0.4 world units between two moves
// jerks it up and throws the next pill (with the lid on it only rattles). It reads the device's
// touches itself, every frame, whether or not the game runs.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/input/input.h"

namespace eng {
class Collider2D;
}  // namespace eng
class PillGame_lid;
class PillGame_pill;

class PillGame_pillHolder : public eng::Component {
public:
    // Upward travel between two move events that counts as a flick.
    static constexpr float kFlickDistance = 0.4f;

    std::shared_ptr<eng::Template> Pill;
    std::shared_ptr<eng::AudioClip> ShakeSfx;
    std::vector<PillGame_pill*> AvailablePills;  // still in the bottle, in spawn order
    eng::Collider2D* myCollider = nullptr;
    PillGame_lid* lid = nullptr;  // null once the lid is gone
    eng::Touch touch;
    eng::Vec2 touchStartPos;
    eng::Vec2 touchMovingPos;
    eng::Vec2 offset;
    bool touchedArm = false;
    bool shooting = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Pill", &T::Pill)("ShakeSfx", &T::ShakeSfx);
    }

    void Awake() override;
    void Update() override;
    // Fills the bottle.
    void Reset();
    // PillStartAmount pills into the bottle, as its children.
    void SpawnPills();
    // The flick: a jerk of the bottle, and a pill if the lid is off and one is left.
    void ShootPill();

private:
    void CheckHit();
    void CheckSpeed(eng::Vec2 point);
    void FollowTouch();
    float restY = 0;
};
