// VentilationGame: roaches pour out of the vent one at a time, wander and run off the bottom; the
// player squashes them by tapping. Each escape hurts (a sound and a red flash). When every roach is
// resolved the game is won if enough were killed. The bar shows the kills as a share of those
// needed; the crawling grows louder with the roaches on the loose.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"
#include "story/cockroach_script.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class VentilationGame : public eng::Instanced<VentilationGame, GameScript>, public RoachListener {
public:
    // Roaches can die on their own (a squash, the scene going): both lists hold weak references.
    std::vector<eng::Ref<eng::Object>> WaitingRoaches;
    std::vector<eng::Ref<CockroachScript>> ActivatedRoaches;
    std::shared_ptr<eng::Template> Cockroach;
    eng::Ref<eng::Object> HurtScreen;
    std::shared_ptr<eng::AudioClip> BugAttackSound;
    std::shared_ptr<eng::AudioClip> HurtSfx;
    int StartRoachAmount = 0;
    float RoachInterval = 1;
    int KillsNeeded = 1;
    eng::AudioSource* myAudio = nullptr;
    float barValue = 0;
    int kills = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Cockroach", &T::Cockroach)("HurtScreen", &T::HurtScreen)("BugAttackSound", &T::BugAttackSound)(
            "HurtSfx", &T::HurtSfx)("StartRoachAmount", &T::StartRoachAmount, eng::Range{0, 200})("RoachInterval", &T::RoachInterval, eng::Range{0.05, 60})(
            "KillsNeeded", &T::KillsNeeded, eng::Range{1, 500});
    }
    void Reset() override;
    void StartGame() override;

    // A roach was squashed (_killed) or got through.
    void CheckRoach(CockroachScript* _roach, bool _killed) override;
    void EndGame();

    void SetAudioLevel();
    void ResetRoaches();
    void CreateRoaches();
    void SetBar();
    void ActivateRoach();
    void TakeDamage();
};
