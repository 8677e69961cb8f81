// Cashmachine_button: one key of the pad. Its first child is the digit label, which sinks while the
// key is down. A press tests the key against the sequence and lights it green or red; the machine
// lights it the same way (green) when it plays the sequence.
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

class Cashmachine_button : public eng::Component {
public:
    std::shared_ptr<eng::Sprite> UnpressedSprite;
    std::shared_ptr<eng::Sprite> CorrectSprite;
    std::shared_ptr<eng::Sprite> IncorrectSprite;
    std::shared_ptr<eng::AudioClip> CorrectPressSfx;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::Object* number = nullptr;  // the digit label
    eng::Vec2 unpressedPos{0, 0};   // label while the key is down
    eng::Vec2 pressedPos{0, 0.03f}; // label once the key is back up
    int myValue = 0;                // index among the game's Buttons
    float pressedTime = 0.25f;
    bool pressed = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("UnpressedSprite", &T::UnpressedSprite)("CorrectSprite", &T::CorrectSprite)(
            "IncorrectSprite", &T::IncorrectSprite)("CorrectPressSfx", &T::CorrectPressSfx);
    }

    // After the game has listed its keys (its start-up runs first): renderer, label and index.
    void Start() override;
    void OnPointerDown() override;
    // Whether this key is the one the sequence wants next; starts the key's press.
    void TestButton();
    // The player's press: lit, reported to the game, and back up after pressedTime.
    eng::Routine ButtonPress(bool _correct);
    // The machine's press during a demonstration.
    eng::Routine Flash();

private:
    void FindParts();
    void PlayTone();
    void SetLabel(eng::Vec2 local);
    bool ready = false;
};
