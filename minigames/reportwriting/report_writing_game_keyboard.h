// ReportWritingGame_keyboard: the keys under the guide. A press here (beside the guide, which lies
// in front) is a typo: the keyboard blinks red once.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/component.h"

namespace eng {
class Collider2D;
}
class SpriteFlashScript;

class ReportWritingGame_keyboard : public eng::Component {
public:
    SpriteFlashScript* flash = nullptr;
    eng::Collider2D* myCollider = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    void Activate();
    void Deactivate();
    void OnPointerDown() override;
};
