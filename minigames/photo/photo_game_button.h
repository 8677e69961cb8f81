// PhotoGame_button: the shutter (Role Snap) and the share panel (Role Share). A press on the shutter
// shoots. The share panel is dragged: it follows the finger up and down between its peeking place
// and the top; let go more than kSlideUp above where it peeked (or flicked up), it slides the rest of
// the way and the friends show, otherwise it drops back.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Collider2D;
}

class PhotoGame_button : public eng::Component {
public:
    enum class Role { Snap, Share };
    static constexpr float kSlideUp = 1.5f;

    Role MyRole = Role::Snap;
    eng::Collider2D* myCollider = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Role", &T::MyRole);
    }

    void Awake() override;
    void Activate();
    void DeActivate();
    // Out of reach and faded away.
    void Hide();
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

private:
    float grabOffset = 0;  // finger y minus panel y at the press
    bool dragging = false;
};

ENG_ENUM_NAMES(PhotoGame_button::Role, "Snap", "Share")
