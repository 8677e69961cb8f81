// PrintGame_button: a button of the dialog. What it does is its content field Action: "Print",
// "Order", "Increase" or "Decrease". A press shows its pressed look for a moment ("Order" keeps it).
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

class PrintGame_button : public eng::Component {
public:
    enum class Role { None = 0, Print = 1, Order = 2, Increase = 3, Decrease = 4 };

    Role Action = Role::None;
    std::shared_ptr<eng::Sprite> AltSprite;  // pressed
    std::shared_ptr<eng::Sprite> orgSprite;  // its sprite when created
    eng::SpriteRenderer* myRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("AltSprite", &T::AltSprite)("Action", &T::Action);
    }

    void Awake() override;
    // The button's action.
    void Press();
    // The pressed look; back to normal after 0.1 s unless _stayAlt.
    eng::Routine ShowAltSprite(bool _stayAlt);
};

ENG_ENUM_NAMES(PrintGame_button::Role, "None", "Print", "Order", "Increase", "Decrease")
