// DoorGame_clickable: one thing in the doorway that reacts to a tap, once: its collider is off after
// the press (the handle's comes back after a failed try). What it does is its Role, which content
// must give; the objects carry the same names ("Handle", "Mat", "Lamp", "Mail", "Key1".."Key3").
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

namespace eng {
class Collider2D;
}

class DoorGame_clickable : public eng::Component {
public:
    enum class Role { None, Handle, Mat, Lamp, Mail, Key1, Key2, Key3 };

    Role MyRole = Role::None;
    std::shared_ptr<eng::AudioClip> MyAudio;
    eng::Object* myTransform = nullptr;
    eng::Collider2D* myCollider = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Role", &T::MyRole, eng::kRequired)("MyAudio", &T::MyAudio);
    }

    void Awake() override;
    void OnPointerDown() override;
    void DestroyMe();

private:
    void PlaySound(float _pitch);
    void PressHandle();
    void PressMat();
    void PressLamp();
    void PressMail();
    void PickKey(bool& _picked, float _pitch);
};

ENG_ENUM_NAMES(DoorGame_clickable::Role, "None", "Handle", "Mat", "Lamp", "Mail", "Key1", "Key2", "Key3")
