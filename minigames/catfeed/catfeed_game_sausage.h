// CatFeedGame_sausage: one sausage. Released, it peeks down with a blip pitched by its x, falls to
// the cat's mouth line and is swallowed there if the cat is under it, or falls past. Once play has
// ended it lands nowhere: it goes back up.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

namespace eng {
class AudioSource;
class SpriteRenderer;
}  // namespace eng

class CatFeedGame_sausage : public eng::Component {
public:
    // How close to the cat's middle a sausage must land to be caught.
    static constexpr float kMouthReach = 0.3f;
    static constexpr float kMouthY = -2;

    std::shared_ptr<eng::AudioClip> SausageEnter;
    eng::SpriteRenderer* myRenderer = nullptr;
    eng::AudioSource* myAudio = nullptr;
    bool released = false;
    bool judged = false;       // reached the mouth line in play: caught or missed
    bool withdrawing = false;  // play ended first: going back up

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("SausageEnter", &T::SausageEnter);
    }
    // Activation releases it.
    void OnEnable() override;
    void Update() override;
    // The pitch of the peek for a sausage at world x: 1 + 0.1 x.
    static float PeekPitch(float x) { return 1 + 0.1f * x; }

    void Peek();
    void PlaySound();
    void Go();
    void CheckDistance();
    void GetSwallowed();
    void Miss();
    // Back up out of sight, uneaten (play ended while it hung or fell).
    void Withdraw();
    void DestroyMe();

private:
    bool PlayOver() const;
};
