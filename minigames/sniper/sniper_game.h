// SniperGame: the scope. The crosshair stays in the middle of the screen while the view behind it
// (the house front, or the street with the police car) hangs on a spring that follows the
// phone's turn (gyroscope) and a drag of the finger. A tap on the row of bullets fires at whatever
// lies under the crosshair; the last bullet spent, the row refills one bullet a second.
//   windows (PartII false): the right kind behind the curtains (KillingBugs: the bugs, else the
//     people); KillTarget of them win, one of the other kind loses.
//   police (PartII true): policemen leave the car one by one; KillTarget of them win.
// It always takes over from an earlier copy of itself.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class SniperGame_Gun;
class SniperGame_Container;
class SniperGame_WindowHolder;
class PoliceGame_PoliceHolder;

class SniperGame : public eng::Instanced<SniperGame, GameScript, eng::InstanceRule::TakeOver> {
public:
    eng::Ref<SniperGame_Gun> Gun;
    eng::Ref<SniperGame_Container> Container;
    eng::Ref<SniperGame_WindowHolder> WindowHolder;
    eng::Ref<PoliceGame_PoliceHolder> PoliceHolder;
    int KillTarget = 1;
    int KillCount = 0;
    bool KillingBugs = true;
    bool PartII = false;

    static constexpr float kWinDelay = 0.75f, kLoseDelay = 0.25f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Gun", &T::Gun)("Container", &T::Container)("WindowHolder", &T::WindowHolder)("PoliceHolder", &T::PoliceHolder)(
            "KillTarget", &T::KillTarget, eng::Range{1, 100})("KillingBugs", &T::KillingBugs)("PartII", &T::PartII);
    }
    void Reset() override;
    void StartGame() override;
    // One kill of the right kind.
    void RecieveScore() override;
    void EndGame(bool _win);
    // The view glides back to its start, tilt steering off until it is there.
    void GoToStartPos();
};
