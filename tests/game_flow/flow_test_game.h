// FlowTestGame: a stand-in mini-game for the flow tests. It logs its reset, calls the base
// StartGame (so the countdown and "N = STARTGAME" happen), and can end itself after EndAfter
// seconds of play. Otherwise the test ends it, as a mini-game's own parts would, with End().
#pragma once
#include "game_flow/game_script.h"

class FlowTestGame : public GameScript {
public:
    float EndAfter = -1;  // < 0: never by itself
    bool WinByItself = true;
    int resets = 0;
    int starts = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("EndAfter", &T::EndAfter)("WinByItself", &T::WinByItself);
    }

    void Reset() override;
    void StartGame() override;
    // Ends play, as every mini-game does.
    void End(bool win, float delay);
};
