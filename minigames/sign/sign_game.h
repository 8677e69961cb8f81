// SignGame: forms to sign. Three sheets wait off to the right; one slides in and the player drags
// the pen across it, leaving a line. The first stroke is his signature: it is copied as a faint
// guide onto the other two sheets and the signed sheet slides away. Each following sheet is done
// when a stroke follows its guide; a stroke that does not look like him is rubbed out. The third
// signed sheet wins. There is no way to lose.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class SignGame_pen;
class SignGame_paper;

class SignGame : public eng::Instanced<SignGame, GameScript> {
public:
    eng::Ref<SignGame_pen> PenScript;
    std::shared_ptr<eng::Template> PaperPrefab;
    std::vector<eng::Ref<SignGame_paper>> WaitingPapers;
    eng::Ref<SignGame_paper> CurrentPaper;
    eng::Ref<eng::Object> YourSignature;
    int PaperNumber = 0;
    // How close a stroke must keep to the guide, in world units, to pass for his signature.
    float MatchDistance = 0.35f;
    bool moving = false;  // a sheet is sliding: the pen takes no stroke

    static constexpr int kPapers = 3;
    static constexpr float kWinDelay = 0.5f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("PenScript", &T::PenScript)("PaperPrefab", &T::PaperPrefab)("MatchDistance", &T::MatchDistance);
    }
    // Three sheets waiting off to the right; the first is the current one.
    void Reset() override;
    // The first sheet slides in (no countdown: the base is not called).
    void StartGame() override;

    void SpawnPapers();
    // The first stroke becomes the signature: the guide on the other sheets, the sheet leaves.
    void SaveSign();
    void NextPaper();
    // A stroke on a later sheet ended: if it follows the guide the sheet is done, else it goes.
    void CheckStroke();
    // Only turns the click catcher off, for content that binds it.
    void CheckLine();
    // Whether the stroke passes for the signature it traces.
    bool Matches(const std::vector<eng::Vec2>& _stroke, const std::vector<eng::Vec2>& _guide) const;

private:
    void SendOut(SignGame_paper* _paper);
};
