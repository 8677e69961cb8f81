// PrintGame: the office chores at the computer. A dialog on the monitor, a mouse on the desk: the
// player drags the mouse to move the pointer and taps it to click. Pop-up banners keep opening;
// while any is open the dialog refuses clicks, a click beside a banner's close box opens another,
// and thirty open banners end the game. Three variants by two flags:
//   counter (neither): set a number of copies and print; enough copies win, 666 shows a bonus.
//   glasses (PartII):  step through the pictures to the right glasses and order them, on a timer.
//   love (PartIII):    press for love while banners come on a timer and the window drifts; with
//                      enough love the flood of banners is the win, before that it is the loss.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioSource;
}
class PrintGame_window;

class PrintGame : public eng::Instanced<PrintGame, GameScript> {
public:
    static constexpr float kLovePerPress = 0.05f;

    eng::Ref<PrintGame_window> Window;
    eng::Ref<eng::Object> Bonus;  // the picture of the 666 bonus; may be none
    bool PartII = false;           // glasses
    bool PartIII = false;          // love
    bool Winning = false;          // the love amount has reached the top band
    float LoveAmount = 0;
    eng::AudioSource* myAudio = nullptr;  // its clip is the sound of a love press

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Window", &T::Window)("Bonus", &T::Bonus)("PartII", &T::PartII)("PartIII", &T::PartIII);
    }
    // Hides the bonus, empties the monitor, and sets the variant's start values.
    void Reset() override;
    // Glasses: the countdown and a flashback. Love: the drift and the banner timer. Counter: nothing.
    void StartGame() override;
    // While playing: the bar's time, and in the love variant the bar shows the love.
    void Update() override;

    // Ends play: the outro, won or lost.
    void EndGame(bool _win);
    // A love press: its sound and a little more love.
    void IncreaseLove();
    // The 666 bonus: the picture and the first Message line; the next click ends the game won.
    eng::Routine ShowBonus();
    eng::Routine EndAfterBonus();
};
