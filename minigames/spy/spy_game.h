// SpyGame: watching the colleague through the blinds. A tap on the blinds' cord opens or closes
// them. While they are open and he types, the spying score rises, faster the longer they stay open;
// when he looks up it drains and his stare hums. The bar shows the score from one half: 1 wins,
// 0 loses. At 0.9 he looks up for the last time; closed on him then, the blinds open on a roach.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioSource;
}
class SpyGame_blindHolder;
class SpyGame_blindController;
class SpyGame_colleague;

class SpyGame : public eng::Instanced<SpyGame, GameScript> {
public:
    eng::Ref<SpyGame_blindHolder> BlindHolder;
    eng::Ref<SpyGame_blindController> BlindController;
    eng::Ref<SpyGame_colleague> Colleague;
    std::shared_ptr<eng::AudioClip> BugSound;
    float Score = 0.5f;
    bool BlindsOpen = false;
    bool PlayedBugSound = false;
    float blindOpenMultiplier = 0;
    eng::AudioSource* myAudio = nullptr;

    static constexpr float kStartScore = 0.5f;
    static constexpr float kTurnScore = 0.9f;
    static constexpr float kGainGrowth = 0.08f;  // per second, per second open
    static constexpr float kStareDrain = 0.4f;   // per second
    static constexpr float kWinDelay = 0.5f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("BlindHolder", &T::BlindHolder)("BlindController", &T::BlindController)("Colleague", &T::Colleague)(
            "BugSound", &T::BugSound);
    }
    // Score at one half, the stare silent, the blinds and the colleague in their start state.
    void Reset() override;
    void StartGame() override;
    // The score: up while the blinds are open on his work, down while he stares back.
    void Update() override;

    void PlayBugSound();
    void PlayStareSound(float _volume);
};
