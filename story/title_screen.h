// TitleScreen: scene 0. Roaches crawl over a red screen with the title; on the first visit of a
// run a click anywhere chases them off, then "Newgame" and "Continue" fade in. "Continue" is
// greyed out and inert without a save; "Newgame" over a save asks first. Starting a game switches
// to TV noise and creates scene 1 or the saved checkpoint. Not a mini-game: no intro, no bar.
// After a first ending (FinishedOnce in the options) a third button, "Days", opens a page of the
// six days; picking one plays that day again from its morning, the save left as it was.
//
// Children by index: 0 the title picture, 1 "Newgame", 2 "Continue", 3 the confirmation panel.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"

namespace eng {
class AudioSource;
class TextMesh;
}
class CockroachScript;

class TitleScreen : public eng::Instanced<TitleScreen> {
public:
    std::shared_ptr<eng::Template> Cockroach;
    std::vector<eng::Ref<CockroachScript>> Roaches;  // a roach can be squashed and go on its own
    int RoachAmount = 0;
    eng::AudioSource* myAudio = nullptr;
    eng::Object* title = nullptr;
    eng::Object* newgameButton = nullptr;
    eng::Object* continueButton = nullptr;
    eng::Object* confirmScreen = nullptr;
    eng::Ref<eng::TextMesh> TapHint;      // content: the quiet "tap" of a first visit
    eng::Ref<eng::Object> ContentNote;    // content: the card shown before the first new game
    eng::Ref<eng::Object> DaysButton;     // content: "Days", shown after a first ending
    eng::Ref<eng::Object> DaysPage;       // content: the page of days, rows "Day1".."Day6" and "Back"
    // content: each day's first scene, then the scene where the last day ends (the end screen).
    std::vector<int> DayStarts;

    // Alpha of "Continue" when there is nothing to continue.
    static constexpr float kInertAlpha = 0.3f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Cockroach", &T::Cockroach)("RoachAmount", &T::RoachAmount, eng::Range{0, 200})("TapHint", &T::TapHint)(
            "ContentNote", &T::ContentNote)("DaysButton", &T::DaysButton)("DaysPage", &T::DaysPage)(
            "DayStarts", &T::DayStarts, eng::Range{0, 999});
    }

    void Awake() override;
    // The start-up: fade in from black, red camera, roaches, hidden buttons, wait for a click.
    void Start() override;

    // Sends every roach away, then shows the buttons and fades the crawling out.
    eng::Routine MoveRoachesOut();
    // Lowers the crawling sound to silence over 2 s, then stops it.
    eng::Routine FadeBugsOut();
    // TV noise, then the title goes and the new game (or the checkpoint) begins.
    eng::Routine StartGame(bool _continue);
    eng::Routine ShowConfirmScreen();
    // The first visit's hint: "tap" fades in when nothing was pressed for a few seconds.
    eng::Routine HintTap();
    // The content note card until one tap, once per options file (ContentNoteSeen).
    eng::Routine ShowContentNote();
    eng::Routine ReadContentNote();
    eng::Routine HideConfirmScreen();
    eng::Routine ShowDaysPage();
    eng::Routine HideDaysPage();
    // Day _day (1..6) again from its first scene, as a replay: nothing goes into the save.
    eng::Routine StartDay(int _day);
    // How many days the page offers (DayStarts minus its closing entry).
    int DayCount() const { return DayStarts.size() > 1 ? int(DayStarts.size()) - 1 : 0; }

    // A random point just outside one of the four sides of the screen.
    static eng::Vec2 RandomExitPoint();

private:
    void FindParts();
    void ShowButtons();
    void FadeButton(eng::Object* button, float alpha, float delay, bool enableCollider);
    void ShowMainButtons(bool on);

    bool starting = false;  // a game is being started; later presses are ignored
    bool tapped = false;    // the first visit's tap came
    bool noteRead = false;  // the content note was tapped away
};
