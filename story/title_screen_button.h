// TitleScreen_button: one button of the title screen; its object's name is its role: "Newgame",
// "Continue", "Yes", "No", "Days", "Back" or "Day1".."Day6" (a day of the Days page). The sequence it starts runs on its own object.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Collider2D;
}

class TitleScreen_button : public eng::Component {
public:
    eng::Collider2D* myCollider = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>&) {}

    void Awake() override;
    void OnPointerDown() override;
};
