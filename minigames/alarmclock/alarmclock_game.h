// AlarmclockGame: the first chore of a day. The clock beeps until its snooze button has been pressed
// ClicksNeeded times and the blind has been rolled up OpensNeeded times; then the day goes on. It
// cannot be lost and runs no timer. On the last day a black cover fades off the room at the start.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class Alarmclock_clock;
class Alarmclock_curtain;

class AlarmclockGame : public eng::Instanced<AlarmclockGame, GameScript> {
public:
    eng::Ref<Alarmclock_curtain> Curtain;
    eng::Ref<Alarmclock_clock> Clock;
    eng::Ref<eng::Object> BlackScreen;  // the scene's own cover, not the shared fader
    int ClicksNeeded = 0;
    int OpensNeeded = 0;
    int Part = 0;  // 1 or 2: how much the beep's pitch wanders
    bool LastDay = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Curtain", &T::Curtain)("Clock", &T::Clock)("BlackScreen", &T::BlackScreen)("ClicksNeeded", &T::ClicksNeeded, eng::Range{1, 100})(
            "OpensNeeded", &T::OpensNeeded, eng::Range{1, 100})("Part", &T::Part, eng::Range{0, 2})("LastDay", &T::LastDay);
    }
    // Puts the blind down and sets the clock beeping (before the intro, so it beeps under the text).
    void Reset() override;
    // On the last day the cover fades out: still black for 2 s, gone 3 s later.
    void StartGame() override;
    // Called by the clock and the blind when one of them is done: the win once both are.
    void CheckStatus();
};
