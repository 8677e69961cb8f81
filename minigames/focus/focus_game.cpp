/*
 * Reset prepares a play and StartGame sets it going, through the head's opening when there is a
 * You and at once when there isn't. Tapped words then arrive as RecieveScore or WrongThink, and an
 * arriving row calls CheckWin. Both outcomes go through Endgame: the misses can end play early,
 * while the score is judged only in CheckWin.
 */
#include "minigames/focus/focus_game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game_flow/intro_outro.h"
#include "minigames/focus/focus_game_wordholder.h"
#include "minigames/focus/focus_game_you.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/sprite_flash_script.h"

// With four elements n takes the values 3, 2 and 1. An empty or one-element list never enters the
// body.
void FocusGame::Shuffle(std::vector<std::string>& a, eng::Random& rnd) {
    for (size_t n = a.size(); n-- > 1;) std::swap(a[n], a[size_t(rnd.Range(0, int(n)))]);
}

std::string FocusGame::CorrectWordsString(const std::vector<std::string>& words) {
    std::string s;
    for (size_t i = 0; i < words.size(); ++i) {
        bool last = i + 1 == words.size();
        if (last) s += "and " + words[i];
        else s += words[i] + (i + 2 == words.size() ? "\n" : ",\n");
    }
    return s;
}

bool FocusGame::IsCorrect(const std::string& word) const {
    return std::find(CorrectWords.begin(), CorrectWords.end(), word) != CorrectWords.end();
}

void FocusGame::Reset() {
    // Shuffled before the rows are reset below, because the words they build take their text from
    // this list.
    Shuffle(Words, engine().random);
    for (eng::Object* w : SpawnedWords)
        if (w) w->Destroy();
    SpawnedWords.clear();
    for (FocusGame_wordholder* row : WordHolders)
        if (row) row->Reset();
    if (You) You->Reset();
    WriteCorrectWord();
    Score = 0;
    Misses = 0;
    builValue = 0;
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = 0;
}

// The bot's NamedWords reads this line back: after a line break it takes each line as a word,
// without one the text behind the last space. A change of format has to be made there too.
void FocusGame::WriteCorrectWord() {
    if (!IntroOutro || IntroOutro->IntroText.empty() || CorrectWords.empty()) return;
    std::string& first = IntroOutro->IntroText[0];
    if (MultipleCorrectWords) {
        // Appended piece by piece: g++ 12 warns (-Wrestrict) on "literal" + temporary here.
        first += '\n';
        first += CorrectWordsString(CorrectWords);
    } else {
        first += CorrectWords.front();
    }
    first += '.';
}

void FocusGame::StartGame() {
    if (You) You->OpenHead();
    else WordsGo();
}

void FocusGame::WordsGo() {
    for (FocusGame_wordholder* row : WordHolders)
        if (row) row->Go(GameTime);
}

void FocusGame::RecieveScore() {
    ++Score;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(RightAudio, 1, 0);
    // With ScoreNeeded at 4 each right word adds 0.25. Nothing caps the sum, so a fifth one makes
    // it 1.25.
    builValue += ScoreNeeded > 0 ? 1.0f / float(ScoreNeeded) : 1.0f;
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = builValue;
    if (!You) return;
    if (WakeUp) You->OpenEyes();
    else You->CloseEyes();
}

void FocusGame::WrongThink() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(WrongAudio, 1, 0);
    if (You)
        if (auto* flash = You->GetComponent<SpriteFlashScript>()) You->StartRoutine(flash->Flash(1));
    ++Misses;
    // The first and second misses pass; the third makes 3 > 2 and loses.
    if (Misses > kMissesAllowed) Endgame(false);
}

void FocusGame::CheckWin() {
    // A row can still arrive after the third miss has ended play; its call must not judge the
    // score again.
    if (!GameRunning) return;
    Endgame(Score >= ScoreNeeded);
}

void FocusGame::Endgame(bool _win) { EndPlay(_win, 0); }

ENG_REGISTER_COMPONENT(FocusGame)
