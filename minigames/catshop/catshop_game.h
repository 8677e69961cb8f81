// CatshopGame: picking the right cat. The intro tells a cage number; a long row of numbered cages,
// most of them empty, is dragged sideways, and a tap on a cage with a cat opens it. The told cage
// always holds a cat: opening it wins, any other cat fails. Empty cages stay shut; no timer runs.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class Catshop_Container;

class CatshopGame : public eng::Instanced<CatshopGame, GameScript> {
public:
    std::shared_ptr<eng::AudioClip> Fanfare;
    eng::Ref<Catshop_Container> Container;
    int CageAmount = 20;
    int CorrectCage = 0;  // drawn in Reset, in [20, CageAmount]

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Fanfare", &T::Fanfare)("Container", &T::Container)("CageAmount", &T::CageAmount, eng::Range{1, 200});
    }
    // Draws the wanted number, tells it at the end of the first intro line and builds the row.
    void Reset() override;
    // Lets the player drag the row (no countdown).
    void StartGame() override;
    // A cage with a cat was opened: the wanted one wins.
    void EndGame(bool _win);
};
