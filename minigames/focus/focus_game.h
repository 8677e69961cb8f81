// FocusGame: thinking the right thoughts. Rows of words drift across the screen above the man's
// opened head; the intro names the words to think of, and the player taps those as they pass. Each
// right word fills the bar a step and moves his eyes one picture (open when waking up, shut when
// falling asleep); the third wrong word loses at once. When the rows have passed, enough right
// words win.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class Random;
}  // namespace eng
class FocusGame_wordholder;
class FocusGame_you;

class FocusGame : public eng::Instanced<FocusGame, GameScript> {
public:
    static constexpr int kMissesAllowed = 2;

    std::vector<std::string> Words;
    std::vector<eng::Ref<FocusGame_wordholder>> WordHolders;
    eng::Ref<FocusGame_you> You;
    std::vector<eng::Ref<eng::Object>> SpawnedWords;  // every word made in this play, in order
    std::vector<std::string> CorrectWords;
    std::shared_ptr<eng::AudioClip> RightAudio;
    std::shared_ptr<eng::AudioClip> WrongAudio;
    bool MultipleCorrectWords = false;
    bool WakeUp = false;
    int Score = 0;
    int Misses = 0;
    int ScoreNeeded = 1;
    float builValue = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Words", &T::Words)("WordHolders", &T::WordHolders)("You", &T::You)("CorrectWords", &T::CorrectWords)(
            "RightAudio", &T::RightAudio)("WrongAudio", &T::WrongAudio)("MultipleCorrectWords", &T::MultipleCorrectWords)(
            "WakeUp", &T::WakeUp)("ScoreNeeded", &T::ScoreNeeded, eng::Range{1, 100});
    }
    // Shuffles the words, builds the rows off-screen and names the words to catch in the intro.
    void Reset() override;
    // The head opens, then the rows drift (no countdown: the rows' travel is the time limit).
    void StartGame() override;
    // A right word: the bar steps up and the eyes move one picture.
    void RecieveScore() override;
    // A wrong word: a buzz, a flash; the third loses.
    void WrongThink();
    // A row has arrived: the rows have passed.
    void CheckWin();
    void Endgame(bool _win);
    // Every row sets off (when the head has opened).
    void WordsGo();

    // "A,\nB\nand C" for A, B, C; "A\nand B"; "and A".
    static std::string CorrectWordsString(const std::vector<std::string>& words);
    // Every element moves to a new place (a random cyclic permutation).
    static void Shuffle(std::vector<std::string>& a, eng::Random& rnd);
    bool IsCorrect(const std::string& word) const;

private:
    void WriteCorrectWord();
};
