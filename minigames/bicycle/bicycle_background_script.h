// Bicycle_BackgroundScript: the street going past in three layers, the nearest fastest, and the
// rolling sound, louder and higher the faster the bicycle goes.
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
