// StabGame: the knife. The colleague sways and wanders about the bottom of the screen; a marker
// shows where. The player holds a finger on the screen: the arm follows it, and near the marker a
// charge rises on the bar until the arm stabs on its own. Three stabs and he falls away; the arm
// withdraws and the scene is over. It cannot be lost and has no timer.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class StabGame_arm;
class StabGame_colleague;

class StabGame : public eng::Instanced<StabGame, GameScript> {
public:
    eng::Ref<StabGame_colleague> Colleague;
    eng::Ref<StabGame_arm> Arm;
    int Hits = 0;
    bool StabBug = false;  // the roach colleague: the arm sits a little differently

    static constexpr int kStabs = 3;
    static constexpr float kWinDelay = 0.5f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Colleague", &T::Colleague)("Arm", &T::Arm)("StabBug", &T::StabBug);
    }
    void Reset() override;
    void StartGame() override;
    // One stab landed.
    void RecieveScore() override;
    void EndGame();
};
