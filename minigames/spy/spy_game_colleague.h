// SpyGame_colleague: the man across the office, typing. With the blinds open he notices after a
// while and looks up (the background turns red); with them closed long enough he goes back to work
// (green). Once the change has begun, the next closing shows him as a roach, and he never looks up
// again.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}

class SpyGame_colleague : public eng::Component {
public:
    eng::Ref<eng::Object> Eyes;
    std::vector<std::shared_ptr<eng::AudioClip>> KeyboardClicks;
    std::shared_ptr<eng::Sprite> Bug;
    bool Noticed = false;
    bool Waiting = false;
    bool Watching = false;
    bool Changing = false;
    bool Changed = false;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Object* leftArm = nullptr;
    eng::Object* rightArm = nullptr;
    eng::Vec2 eyeLookPos{0, 1.75f};
    eng::Vec2 eyeWorkPos{0, 1.625f};

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Eyes", &T::Eyes)("KeyboardClicks", &T::KeyboardClicks)("Bug", &T::Bug)("EyeLookPos", &T::eyeLookPos)(
            "EyeWorkPos", &T::eyeWorkPos);
    }
    void Reset();
    void Update() override;
    // One stroke of both hands on his keyboard, then the next, for the life of the scene.
    void Write();
    void PlayKeyboardSfx();
    eng::Routine Notice();
    eng::Routine Look();
    eng::Routine KeepWorking();
    // The last look, when the score first reaches 0.9: whatever he was doing, he looks up 0.15 s
    // later, and the next closing of the blinds finds a roach.
    void StartChange();
    void ChangeSprite();
    void SetBackgroundColor(bool _red);

private:
    bool BlindsOpen() const;
};
