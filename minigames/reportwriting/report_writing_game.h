// ReportWritingGame: the weekly report, typed key by key. A ring on the keyboard, the press guide,
// shows the key to press; a press there types a letter and the ring jumps on. A press anywhere else
// on the keyboard is a typo: it is typed too, and the ring jumps to the erase key until every typo
// is rubbed out. Enough correct presses win; ten typos standing at once lose, and so does the bar's
// countdown when the scene has one. Bugs may crawl across the keys (scenery: presses go through
// them), and the last report flashes the flashback picture 5 s in.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class ReportWritingGame_pressGuide;
class ReportWritingGame_keyboard;

class ReportWritingGame : public eng::Instanced<ReportWritingGame, GameScript> {
public:
    eng::Ref<ReportWritingGame_pressGuide> PressGuide;
    eng::Ref<ReportWritingGame_keyboard> Keyboard;
    std::shared_ptr<eng::Template> Letter;
    std::shared_ptr<eng::Template> Bug;
    std::vector<eng::Ref<eng::Object>> WaitingBugs;
    std::vector<std::shared_ptr<eng::AudioClip>> KeyboardSfx;
    std::shared_ptr<eng::AudioClip> EraseSfx;
    std::shared_ptr<eng::AudioClip> MissSfx;
    std::vector<eng::Ref<eng::Object>> LettersInTotal;
    std::vector<eng::Ref<eng::Object>> LettersInRow;
    int ClicksRequired = 10;
    int CurrentPresspoint = 0;
    int Misses = 0;
    bool Bugs = false;
    bool RandomPressPoint = false;
    int BugAmount = 0;
    eng::Vec2 BugDelay{1, 2};
    bool Last = false;
    eng::Vec2 letterStartPos{-1.2f, 3.45f};
    float letterStepX = 0.27f;
    float letterStepY = 0.34f;

    static constexpr int kMissesToLose = 10;
    static constexpr int kLettersPerRow = 9;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("PressGuide", &T::PressGuide)("Keyboard", &T::Keyboard)("Letter", &T::Letter)("Bug", &T::Bug)(
            "KeyboardSfx", &T::KeyboardSfx)("EraseSfx", &T::EraseSfx)("MissSfx", &T::MissSfx)(
            "ClicksRequired", &T::ClicksRequired, eng::Range{1, 1000})("Bugs", &T::Bugs)("RandomPressPoint", &T::RandomPressPoint)(
            "BugAmount", &T::BugAmount, eng::Range{0, 200})("BugDelay", &T::BugDelay, eng::Range{0.05, 60})("Last", &T::Last);
    }

    // The guide on its first key, no typos, the bugs waiting off the keyboard's right edge.
    void Reset() override;
    // The countdown (if any), the guide shows, the bugs set off, the last report's flash.
    void StartGame() override;
    // The countdown running out loses.
    void Update() override;

    void SpawnBugs();
    // Sends the next waiting bug across the keys, and the one after it a little later.
    void MoveBugs();
    // A press on the guide while no typo stands.
    void CorrectPress();
    // A press on the keyboard beside the guide.
    void MissSpell();
    // A press on the guide while it sits on the erase key.
    void EraseMiss();
    // Types one letter at the end of the page.
    void Print();
    // Rubs out the last letter typed.
    void Erase();
    void PlayRandomSFX(bool _missSpell);
    void EndGame(bool _win);

private:
    void StartLine() { letterStartPos = {-1.2f, 3.45f}; }
};
