// PaperGame_Paper: one sheet. Enabled by a pickup, it follows the finger at the offset it was
// grabbed with; let go, it is judged: low enough (world y <= -2) or thrown down fast enough lands
// it on pile B, anything else sends it back onto pile A. The throw is judged by the sheet's speed
// over the last sixtieth of a second, so it plays the same at any frame rate.
#pragma once
#include "engine/content/fields.h"
#include "engine/input/motion_sampler.h"
#include "engine/routine/routine.h"

class PaperGame_Paper : public eng::Component {
public:
    // Lowest world y of a drop that counts by distance alone.
    static constexpr float kDropLine = -2.0f;
    // Downward speed (world units per second) that counts as a throw: 0.4 units in a 60 Hz frame.
    static constexpr float kThrowSpeed = 24.0f;

    eng::Object* myTransform = nullptr;
    eng::Vec2 startPos;
    eng::Vec2 liftScale{1.2f, 1.2f};
    eng::Vec2 offset;
    bool lifted = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void OnEnable() override;
    void Update() override;

    void LiftMe();
    void DragMe();
    void DropMe();
    bool CheckDistance() const;
    bool CheckSpeed() const;
    // The sheet's vertical speed over the last sixtieth of a second of dragging (negative: downwards).
    float VerticalSpeed() const;
    eng::Routine DropComplete(bool _correctDrop);
    void ResetMe();

private:
    eng::MotionSampler motion;  // the drag frames
};
