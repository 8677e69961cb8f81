// PaperGame: moving a pile of paper from the desk into the archive box, sheet by sheet. A press on
// pile A lifts its top sheet under the finger; a sheet thrown down fast enough or let go low enough
// lands on pile B, any other flies back. PaperAmount + 1 landed sheets win; a countdown bar, when
// the scene has one, loses on time.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class Collider2D;
}
class PaperGame_Pile;

class PaperGame : public eng::Instanced<PaperGame, GameScript> {
public:
    std::shared_ptr<eng::Template> Paper;        // one sheet, inactive
    std::vector<eng::Ref<eng::Object>> PaperPool;  // sheets ready to be picked up
    eng::Ref<eng::Object> PileTransformA;
    eng::Ref<eng::Object> PaperHolder;
    eng::Ref<PaperGame_Pile> PileA;
    eng::Ref<PaperGame_Pile> PileB;
    eng::Ref<eng::Collider2D> PileCollider;
    std::shared_ptr<eng::AudioClip> LiftAudio;
    std::shared_ptr<eng::AudioClip> IncorrectDropAudio;
    float PileMoveStep = 0;
    int PaperAmount = 1;
    int PapersMoved = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Paper", &T::Paper)("PileTransformA", &T::PileTransformA)("PaperHolder", &T::PaperHolder)(
            "PileA", &T::PileA)("PileB", &T::PileB)("PileCollider", &T::PileCollider)("LiftAudio", &T::LiftAudio)(
            "IncorrectDropAudio", &T::IncorrectDropAudio)("PaperAmount", &T::PaperAmount, eng::Range{1, 100});
    }

    // Three fresh sheets pooled, pile A full, pile B hidden.
    void Reset() override;
    // The countdown (if any), then pile A can be pressed.
    void StartGame() override;
    // A sheet landed on pile B: counted at the release, before its flight ends.
    void RecieveScore() override;
    // Time up on the bar loses.
    void Update() override;

    void ResetPool();
    void SpawnPapers();
    // The top sheet of pile A under the finger; false when no sheet is free.
    bool Pickup();
    void ActivateCollider();
    void DeactivateCollider();
    void PlayMissSound();
    void EndGame(bool _win);
};
