// PaperGame_Pile: one of the two piles. Pile A sinks one step down and left with every sheet taken
// and is pressed to lift the next; pile B starts hidden, shows with its first sheet and then rises
// one step up and right per sheet. The step is the game's PileMoveStep.
#pragma once
#include "engine/content/fields.h"
#include "engine/routine/routine.h"

namespace eng {
class SpriteRenderer;
}

class PaperGame_Pile : public eng::Component {
public:
    bool FirstPaper = true;  // pile B is still hidden
    bool LastPaper = false;  // pile A is down to its last sheet
    eng::Object* myTransform = nullptr;
    float step = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Reset();
    // Where the pile's top goes with one sheet more (true) or one less.
    eng::Vec3 GetNextPos(bool _increase) const;
    void IncreasePile();
    void DecreasePile();
    void HideMe();
    eng::Routine ShowMe();
    // Pile A pressed during play: the top sheet comes up under the finger.
    void OnPointerDown() override;

private:
    eng::SpriteRenderer* Renderer() const;
};
