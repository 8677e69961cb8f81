// Hotdog_2: the hot dog, pushed along world x = 0 by the device's first touch once that touch has
// begun on it. It trails the finger by one frame. Its pace is the finger's speed over the last
// sixtieth of a second, so the choking limit is the same at every frame rate; the bar shows the
// pace as a fraction of the limit. Reaching world y -4.75 wins; lifting the finger sends it back up.
#pragma once
#include "engine/content/fields.h"
#include "engine/input/input.h"
#include "engine/input/motion_sampler.h"

namespace eng {
class Collider2D;
}

class Hotdog_2 : public eng::Component {
public:
    static constexpr float kThroatY = -4.75f;
    // The choking pace, world units per second: 0.18 units in a 60 Hz frame.
    static constexpr float kMaxSpeed = 10.8f;

    eng::Touch touch;
    eng::Object* myTransform = nullptr;
    eng::Collider2D* myCollider = nullptr;
    float sausageStartPos = 0;
    float startTouchPos = 0;
    float touchOffset = 0;
    float pastTouchPos = 0;
    float newTouchPos = 0;
    float maxSpeed = kMaxSpeed;
    bool touching = false;
    bool winning = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Reset();
    void OnPointerDown() override;
    void Update() override;

    void SetOffset();
    void DragSausage();
    // The finger's pace against the limit, shown on the bar; true (after starting the choke) when
    // it is at the limit or over.
    bool CheckDeltaSpeed();
    // The finger's pace as a fraction of the limit.
    float Pace() const;
    void Choke();
    void Win();
    void MoveToStart();

private:
    float TouchWorldY() const;
    eng::MotionSampler motion;  // the finger
};
