// EndGame_You: the figure of the final scene. Swings the gun, tells whether it points straight,
// takes the presses, shows a face by dedication, and plays the death and the turn into a roach.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"

namespace eng {
class AudioClip;
class ParticleSystem;
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace eng

class EndGame_You : public eng::Component {
public:
    eng::Ref<eng::Object> Gun;
    eng::Ref<eng::ParticleSystem> Blood;
    eng::Ref<eng::SpriteRenderer> FaceRenderer;
    std::shared_ptr<eng::AudioClip> Fanfare;
    std::vector<std::shared_ptr<eng::Sprite>> FaceSprites;  // 6 faces by dedication
    std::vector<std::shared_ptr<eng::Sprite>> DeadSprites;
    std::vector<std::shared_ptr<eng::Sprite>> BugSprites;   // 2 frames looping after death
    eng::SpriteMask* GunMask = nullptr;
    bool CorrectAim = false;
    float swingSpeed = 1;  // seconds per half swing
    bool pressed = false;

    // Half-width of the aim window, degrees either side of straight.
    static constexpr float kAimWindow = 15;
    static constexpr float kSwingAngle = 30;
    static constexpr float kPressStep = 1.0f / 6.0f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Gun", &T::Gun)("Blood", &T::Blood)("FaceRenderer", &T::FaceRenderer)("Fanfare", &T::Fanfare)(
            "FaceSprites", &T::FaceSprites)("DeadSprites", &T::DeadSprites)("BugSprites", &T::BugSprites)(
            "GunMask", &T::GunMask);
    }

    void Reset();
    void Update() override;

    // One full swing to +30 and back to -30, then the next, at the swingSpeed of its start.
    void SwingArms();
    void GetShot();
    eng::Routine PlayDeathAnim();
    eng::Routine PlayBugAnim();
    void CheckRotation();
    void SetSprite();
    void CorrectPress();
    void IncorrectPress();

    // The face for a dedication: floor(d * 10 * 0.6) clamped to 0..5.
    static int FaceIndex(float dedication);
};
