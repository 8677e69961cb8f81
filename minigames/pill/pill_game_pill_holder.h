// PillGame_pillHolder: the bottle in the player's hand. A touch that begins on its collider grabs it
// and drags it sideways; an upward flick of 24 world units a second (0.4 between two moves at 60 Hz)
// jerks it up and throws the next pill (with the lid on it only rattles). An upward push too slow
// to throw makes the bottle twitch, so the player sees it was felt. It reads the device's touches
// itself, every frame, whether or not the game runs.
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
    // Upward travel between two move events, one 60 Hz frame apart, that counts as a flick; the
    // flick is its speed, so a faster screen needs no faster hand.
    static constexpr float kFlickDistance = 0.4f;
    static constexpr float kFlickSpeed = kFlickDistance * 60;  // world units per second
    // An upward push of at least this much in one touch that threw nothing twitches the bottle.
    static constexpr float kSlowFlickRise = 0.3f;

    std::shared_ptr<eng::Template> Pill;
    std::shared_ptr<eng::AudioClip> ShakeSfx;
    std::vector<eng::Ref<PillGame_pill>> AvailablePills;  // still in the bottle, in spawn order
    eng::Collider2D* myCollider = nullptr;
    eng::Ref<PillGame_lid> lid;  // null once the lid is gone
    eng::Touch touch;
    eng::Vec2 touchStartPos;
    eng::Vec2 touchMovingPos;
    eng::Vec2 offset;
    bool touchedArm = false;
    bool shooting = false;
    bool twitching = false;  // the sign of a flick too slow to throw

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
    // Pills still in the bottle (any that went some other way are struck off first).
    size_t PillsLeft();

private:
    void CheckHit();
    void CheckSpeed(eng::Vec2 point);
    void FollowTouch();
    void Twitch();
    float restY = 0;
    double touchMovingTime = 0;  // game time of touchMovingPos
    float riseInTouch = 0;       // upward travel of this touch that threw nothing
    float twitchRestY = 0;
    bool threwInTouch = false;
};
