// PhotoGame_container: what the phone sees, moved by turning the device. The gyroscope's rate adds
// to a target position (clamped to the picture's edges) that the view eases towards. The rate is
// taken per 60th of a second, so a turn moves the view as far at any frame rate.
#pragma once
#include "engine/content/fields.h"

class PhotoGame_container : public eng::Component {
public:
    // The room is 14.5 high: above 4.8 its bottom edge would come into the phone's screen.
    static constexpr float kMaxX = 4.5f, kMinY = -4, kMaxY = 4.8f, kMaxYSelfie = 4;

    eng::Vec2 movement;
    float xPos = 0, yPos = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void OnEnable() override;
    void Update() override;
    void RecieveInput();
    void MoveMe(eng::Vec2 _movement);
};
