/*
 * Keeps the report's score and its page of letters. CorrectPress, MissSpell and EraseMiss change
 * CurrentPresspoint and Misses, print or erase a letter, and tell the guide where to go next.
 * CurrentPresspoint stands still while typos are rubbed out, so the ring can return to the key it
 * left. The win arrives through the guide, once its last fade is over, while the losses are
 * decided here.
 */
#include "minigames/reportwriting/report_writing_game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "minigames/reportwriting/report_writing_game_keyboard.h"
#include "minigames/reportwriting/report_writing_game_press_guide.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/flashback.h"

namespace {
constexpr float kBugStartX = 3.5f, kBugEndX = -3.2f;
constexpr float kBugLowY = -4.0f, kBugHighY = -2.2f;
constexpr float kBugTurn = 90;
constexpr float kBugShortest = 1, kBugLongest = 4;
// The last report: the flashback 5 s in, for 0.15 s, zoomed in a little.
constexpr float kFlashShow = 0.15f, kFlashZoom = 1.35f, kFlashDelay = 5;
}  // namespace

void ReportWritingGame::Reset() {
    // The count has to be zero before the guide resets, because the guide reads CurrentPresspoint
    // to choose its first key: a leftover 7 would start it on the eighth.
    CurrentPresspoint = 0;
    Misses = 0;
    if (PressGuide) PressGuide->Reset();
    for (eng::Object* bug : WaitingBugs)
        if (bug) bug->Destroy();
    WaitingBugs.clear();
    if (Bugs) SpawnBugs();
}

void ReportWritingGame::StartGame() {
    GameScript::StartGame();
    if (PressGuide) PressGuide->Show();
    if (Bugs) MoveBugs();
    if (Last && Flashback::Instance) Flashback::Instance->ShowFlashback(kFlashShow, kFlashZoom, kFlashDelay);
}

void ReportWritingGame::Update() {
    if (!GameRunning) return;
    if (BarRanOut()) EndGame(false);
}

void ReportWritingGame::SpawnBugs() {
    if (!Bug) {
        eng::LogError("ReportWritingGame: Bugs is set but no Bug template");
        return;
    }
    auto& rnd = engine().random;
    for (int i = 0; i < BugAmount; ++i) {
        eng::Object* bug = Bug->Instantiate(eng::Vec3(kBugStartX, rnd.Range(kBugLowY, kBugHighY), 0), object());
        bug->SetRotation(kBugTurn);
        WaitingBugs.push_back(bug);
    }
}

// Each launch books the next call, so the chain ends by itself when the list is empty or play has
// stopped. A crossing takes 1 to 4 s and the default delay is 1 to 2 s, so several bugs can be
// under way at once.
void ReportWritingGame::MoveBugs() {
    if (!GameRunning) return;
    eng::DropDead(WaitingBugs);
    if (WaitingBugs.empty()) return;
    eng::Ref<eng::Object> bug = WaitingBugs.front();
    WaitingBugs.erase(WaitingBugs.begin());
    auto& rnd = engine().random;
    eng::tw::MoveX(bug, kBugEndX, rnd.Range(kBugShortest, kBugLongest))
        .SetEase(eng::tw::Ease::InOutSine)
        .OnComplete([bug] {
            if (bug) bug->Destroy();
        });
    Invoke([this] { MoveBugs(); }, rnd.Range(BugDelay.x, BugDelay.y));
}

void ReportWritingGame::CorrectPress() {
    Print();
    PlayRandomSFX(false);
    CurrentPresspoint += 1;
    if (!PressGuide) return;
    // With ClicksRequired at 10, presses 1 to 9 send the ring to points 1 to 9 (counted from 0)
    // and the tenth removes it, which leads to the win.
    if (CurrentPresspoint == ClicksRequired) PressGuide->Remove();
    else PressGuide->Hide(PressGuide->PressPoint(CurrentPresspoint));
}

void ReportWritingGame::MissSpell() {
    PlayRandomSFX(true);
    Misses += 1;
    Print();
    if (PressGuide) PressGuide->Hide(PressGuide->EraseButtonPoint);
    if (Misses >= kMissesToLose) EndGame(false);
}

void ReportWritingGame::EraseMiss() {
    Misses -= 1;
    if (PressGuide) {
        // With typos left the guide stays on the erase key and takes the next press at once (a
        // jump there would drop a quick second erase); a pulse shows the press was taken.
        if (Misses == 0) PressGuide->Hide(PressGuide->PressPoint(CurrentPresspoint));
        else PressGuide->Pulse();
    }
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(EraseSfx, 1, 0);
    Erase();
}

// The place comes from the number of live letters in the row: the fourth has three before it and
// stands at x -1.2 + 3 * 0.27 = -0.39. A tenth finds the row full, so the row list starts over and
// y drops from 3.45 to 3.11.
void ReportWritingGame::Print() {
    if (!Letter) {
        eng::LogError("ReportWritingGame: no Letter template");
        return;
    }
    eng::DropDead(LettersInRow);
    float x = letterStartPos.x;
    if (int(LettersInRow.size()) >= kLettersPerRow) {
        LettersInRow.clear();
        letterStartPos.y -= letterStepY;
    } else {
        x += letterStepX * float(LettersInRow.size());
    }
    eng::Object* letter = Letter->Instantiate(eng::Vec3(x, letterStartPos.y, 0), object());
    LettersInTotal.push_back(letter);
    LettersInRow.push_back(letter);
}

// Undoes Print across line ends. After ten letters, the first erase empties the second row but
// leaves y there; the next takes the ninth letter, rebuilds the row from the eight before it and
// moves y back up, so a new letter lands in the ninth place again.
void ReportWritingGame::Erase() {
    if (LettersInTotal.empty()) return;
    if (eng::Object* last = LettersInTotal.back()) last->Destroy();
    LettersInTotal.pop_back();
    if (!LettersInRow.empty()) {
        LettersInRow.pop_back();
        return;
    }
    // The erased letter began its line: the line above becomes the one being typed.
    size_t keep = std::min<size_t>(kLettersPerRow - 1, LettersInTotal.size());
    LettersInRow.assign(LettersInTotal.end() - long(keep), LettersInTotal.end());
    letterStartPos.y += letterStepY;
}

void ReportWritingGame::PlayRandomSFX(bool _missSpell) {
    if (!AudioHandler::Instance) return;
    if (_missSpell) {
        AudioHandler::Instance->PlayFx(MissSfx, 1, 0);
        return;
    }
    if (KeyboardSfx.empty()) return;
    auto& rnd = engine().random;
    AudioHandler::Instance->PlayFx(KeyboardSfx[size_t(rnd.Range(0, int(KeyboardSfx.size())))], rnd.Range(0.9f, 1.1f), 0);
}

void ReportWritingGame::EndGame(bool _win) {
    EndPlay(_win, 0);
}

ENG_REGISTER_COMPONENT(ReportWritingGame)
