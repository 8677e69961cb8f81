// ReportWritingGame_pressGuide: the ring that shows which key to press. It pops up on a key, takes
// one press and jumps on (0.2 s, input off meanwhile): to the next key of the report, or to the
// erase key while typos stand. On the erase key with typos still left it stays and pulses.
#pragma once
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {
class CircleCollider2D;
}

class ReportWritingGame_pressGuide : public eng::Component {
public:
    std::vector<eng::Vec2> PressPoints;
    std::vector<eng::Vec2> PressPointLoop;
    eng::Vec2 EraseButtonPoint{2.2f, -2.0f};
    eng::CircleCollider2D* myCollider = nullptr;
    eng::Vec2 medium{1, 1};
    eng::Vec2 large{1.2f, 1.2f};
    int loopIndex = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("EraseButtonPoint", &T::EraseButtonPoint);
    }

    void Reset();
    void CreatePressPoints();
    void CreatePressLoop();
    eng::Vec2 RandomPoint();
    // The press point with this index (the last one for an index past the list).
    eng::Vec2 PressPoint(int _index) const;
    void MoveTo(eng::Vec2 _point);
    void Show();
    void Hide(eng::Vec2 _nextPos);
    // A press taken where it stands: it swells and settles (0.1 s), input staying on.
    void Pulse();
    // The last key is pressed: fade out, then the report is done.
    void Remove();
    void EnableInput();
    void DisableInput();
    void OnPointerDown() override;

private:
    // Grows and fades out over 0.1 s, then runs then.
    void FadeOut(std::function<void()> then);
    eng::tw::Tween pulse_;
};
