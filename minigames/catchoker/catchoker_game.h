// CatChokerGame: the worst night. His hand is around the cat's neck; taps tighten the grip, which
// eases off by itself. While the grip is weak the cat lashes out and leaves a scratch on the
// screen; after eleven scratches the next lash frees it (a loss). A full grip ends it (the win).
// The bar, the cat's face, its struggle and its voice all follow the grip.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioSource;
}  // namespace eng
class ChokerAnimationScript;

class CatChokerGame : public eng::Instanced<CatChokerGame, GameScript> {
public:
    static constexpr float kFullGrip = 5;
    static constexpr float kGripPerTap = 0.5f;
    static constexpr float kEaseOffPerSecond = 2.25f;
    static constexpr float kWeakGrip = 1;
    static constexpr int kScratches = 11;

    eng::Object* Container = nullptr;
    eng::Object* Paw = nullptr;
    std::shared_ptr<eng::Template> Scratch;
    std::shared_ptr<eng::AudioClip> Headcrush;
    std::shared_ptr<eng::AudioClip> Hurt;
    float ChokeValue = 0;
    int AliveSpriteNumber = 0;
    eng::AudioSource* MyAudio = nullptr;
    ChokerAnimationScript* animationScript = nullptr;
    std::vector<eng::Ref<eng::Object>> Scratches;  // in the order they appear
    int scratchNumber = 0;
    bool attacking = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Container", &T::Container)("Paw", &T::Paw)("Scratch", &T::Scratch)("Headcrush", &T::Headcrush)("Hurt",
                                                                                                        &T::Hurt);
    }
    void Awake() override;
    // No grip, no scratches to see yet.
    void Reset() override;
    // The cat's voice starts (no countdown).
    void StartGame() override;
    // A tap tightens the grip.
    void OnPointerDown() override;
    // The grip eases off; a weak grip lets the cat lash out; a full one ends it.
    void Update() override;

private:
    void ResetScratches();
    void InstantiateScratches();
    void Attack();
    eng::Routine KillCat();
    bool dying = false;
};
