// PedalScript: the finger on the crank. While play runs, a held finger close enough to the front
// pedal gives power and puts the foot on it; one that was there and is now off it is a miss, and for
// a second after a miss the pointer is ignored. "Close enough" is measured in the crank's own turn:
// how far the finger lags behind (or runs ahead of) the pedal along the circle, and how far it is
// off the circle, both under 1.3 units. Both are read in the scene's own frame, so the mirrored
// ride judges the mirrored finger the same way. The pedal plates stay level as the crank turns.
#pragma once
#include "engine/content/fields.h"

class PedalScript : public eng::Component {
public:
    static constexpr float kReach = 1.3f;
    static constexpr float kImmortalTime = 1.0f;

    eng::Ref<eng::Object> BackPedal;
    eng::Ref<eng::Object> FrontPedal;
    eng::Ref<eng::Object> Leg;
    bool MouseOver = false;
    bool Immortal = false;
    eng::Vec2 touchPos;
    eng::Vec2 footMargin{-0.35f, 0.1f};

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BackPedal", &T::BackPedal)("FrontPedal", &T::FrontPedal)("Leg", &T::Leg);
    }

    void Start() override;
    void Update() override;

    // Whether a finger at this world point keeps the foot on the front pedal.
    bool OnPedal(eng::Vec2 _world) const;
    void MoveLeg(bool _toPedal);
    void SetImmortal();
};
