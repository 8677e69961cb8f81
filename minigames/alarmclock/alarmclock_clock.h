// Alarmclock_clock: the bedside clock. From the scene's start it beeps and flashes its time display
// every BeepDelay seconds until it has been pressed enough. A press shows the snooze bar down and
// counts; the release shows it up again.
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace eng {
class AudioSource;
class SpriteRenderer;
}  // namespace eng

class Alarmclock_clock : public eng::Component {
public:
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::AudioSource* myAudio = nullptr;
    std::shared_ptr<eng::AudioClip> AlarmBlip;
    std::shared_ptr<eng::AudioClip> AlarmclockSwitch;
    std::shared_ptr<eng::Sprite> AltSprite;  // snooze bar pressed
    int Clicks = 0;
    float BeepDelay = 0;  // half period of the beep-and-flash cycle
    bool Done = false;
    eng::Object* time = nullptr;  // the display: first child
    std::shared_ptr<eng::Sprite> orgSprite;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("AlarmBlip", &T::AlarmBlip)("AlarmclockSwitch", &T::AlarmclockSwitch)("AltSprite", &T::AltSprite)(
            "BeepDelay", &T::BeepDelay, eng::Range{0.05, 60});
    }

    // Takes its parts, clears the count and starts beeping.
    void Reset();
    // Blink and beep until Done; ends with the display shown.
    eng::Routine FlashDisplay();
    // One beep; the game's Part decides how far its pitch wanders.
    void PlaySound();

    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    void SetDisplayAlpha(float alpha, float duration);
    bool held = false;  // this press was counted, so its release clicks back
};
