// Bicycle_BackgroundScript: the street going past in three layers, the nearest fastest, and the
// rolling sound, louder and higher the faster the bicycle goes. The nearest layer rolls by at the
// speed of the tyre on it, and never by half its period or more in one frame, so it always looks
// as if it goes the way he rides.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class AudioSource;
class SpriteRenderer;
}  // namespace eng

class Bicycle_BackgroundScript : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> Closest;
    eng::Ref<eng::SpriteRenderer> Middle;
    eng::Ref<eng::SpriteRenderer> Back;
    // The street picture's shortest repeat: its posts, eight to its width (street.svg).
    static constexpr float kStreetPeriod = 1.0f / 8;

    eng::AudioSource* myAudio = nullptr;
    float speed = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Closest", &T::Closest)("Middle", &T::Middle)("Back", &T::Back);
    }

    void Awake() override;
    void Update() override;
    void SetVolume();
};
