// PhotoGame_button: the shutter (Role Snap) and the share panel (Role Share). A press on the shutter
// shoots. A press on the peeking share panel slides it all the way up to the friends: a tap opens
// it, and so does the start of a drag.
#pragma once
#include "engine/content/fields.h"

namespace eng {
class Collider2D;
}

class PhotoGame_button : public eng::Component {
public:
    enum class Role { Snap, Share };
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
};

ENG_ENUM_NAMES(PhotoGame_button::Role, "Snap", "Share")
