// EndScreen: the last scene. A wall of 1,500 identical frames, enlarged five times, zooms out; the
// closing lines are typed one per click, the second followed by the score; a click slides the wall
// away into TV noise, then black and silence, and the credits are typed; a click after them erases
// the save and leaves for the GoToScene of the scene's intro/outro (0: the title).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class EndScreen : public eng::Instanced<EndScreen, GameScript> {
public:
    std::shared_ptr<eng::Template> Frame;
    eng::Ref<eng::Object> FrameHolder;
    std::vector<std::string> EndText;  // at least two; the score follows the second
    std::vector<std::string> Credits;  // only the first page is shown
    // After the score, when chores were skipped: this text and how many.
    std::string SkippedText = "Chores skipped: ";
    float xStep = -5.625f;
    float yStep = 10;
    int textNumber = 0;

    static constexpr int kColumns = 15;
    static constexpr int kRows = 100;
    static constexpr int kBestScore = 66666;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Frame", &T::Frame)("FrameHolder", &T::FrameHolder)("EndText", &T::EndText)("Credits", &T::Credits)(
            "xStep", &T::xStep)("yStep", &T::yStep)("SkippedText", &T::SkippedText);
    }
    void Reset() override;
    void Update() override;

    // 15 columns going left, 100 rows going up, under FrameHolder.
    void SpawnFrames();
    // 66666 minus the play time in seconds, never below 0.
    static int GetScore();
    // The score line's tail: "" with nothing skipped, else a line saying how many.
    std::string SkippedLine() const;
    void ZoomOut();
    eng::Routine ShowText();
    eng::Routine Pan();
    eng::Routine ShowCredits();
    eng::Routine RestartGame();

private:
    // Erases the save, marks the next game a first start and stops the ending's sound: whatever
    // ends the end screen (its last click, the development key), the next game starts clean.
    void FinishGame();
    bool finished_ = false;
};
