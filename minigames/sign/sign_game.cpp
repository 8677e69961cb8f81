/*
 * Leads the sheets one by one through the signing: the front of WaitingPapers moves in, takes a
 * stroke and moves out, and the callback brings on the next until none is left and the game is
 * won. SaveSign hands the signature to the sheets in the list as their guide, and CheckStroke
 * measures a stroke against it. The flag moving is true while a sheet travels; CurrentPaper is the
 * sheet being dealt with.
 */
#include "minigames/sign/sign_game.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/sign/sign_game_line.h"
#include "minigames/sign/sign_game_paper.h"
#include "minigames/sign/sign_game_pen.h"
#include "services/input_handler.h"

namespace {
// Share of the points of each line that must lie near the other for a stroke to pass.
constexpr float kCovered = 0.8f;
constexpr float kRubOut = 0.3f;

float DistanceToPolyline(eng::Vec2 p, const std::vector<eng::Vec2>& line) {
    float best = 1e9f;
    if (line.size() == 1) return eng::Vec2::Distance(p, line[0]);
    for (size_t i = 1; i < line.size(); ++i) {
        eng::Vec2 a = line[i - 1], b = line[i];
        eng::Vec2 ab = b - a;
        float len2 = eng::Vec2::Dot(ab, ab);
        // t is how far along the segment the nearest point lies, held to its ends. From (0,0) to
        // (4,0), the point (1,1) gives 4 / 16 = 0.25 and distance 1, while (6,0) gives 1.5, cut to
        // 1, and distance 2. A segment of no length counts as its start.
        float t = len2 > 0 ? std::clamp(eng::Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, eng::Vec2::Distance(p, a + ab * t));
    }
    return best;
}

float ShareNear(const std::vector<eng::Vec2>& points, const std::vector<eng::Vec2>& line, float within) {
    if (points.empty()) return 0;
    int near = 0;
    for (eng::Vec2 p : points)
        if (DistanceToPolyline(p, line) <= within) ++near;
    return float(near) / float(points.size());
}
}  // namespace

void SignGame::Reset() {
    SpawnPapers();
    PaperNumber = 0;
    moving = false;
    YourSignature = nullptr;
    CurrentPaper = WaitingPapers.empty() ? nullptr : WaitingPapers.front().Get();
}

void SignGame::StartGame() {
    if (!CurrentPaper) return;
    moving = true;
    CurrentPaper->MoveIn([this] { moving = false; });
}

void SignGame::SpawnPapers() {
    for (SignGame_paper* p : WaitingPapers)
        if (p) p->object()->Destroy();
    WaitingPapers.clear();
    if (!PaperPrefab) {
        eng::LogError("SignGame: no PaperPrefab template");
        return;
    }
    for (int i = 0; i < kPapers; ++i) {
        eng::Object* sheet = PaperPrefab->Instantiate(object()->Position(), object());
        auto* paper = sheet->GetComponent<SignGame_paper>();
        if (!paper) {
            eng::LogError("SignGame: PaperPrefab has no SignGame_paper");
            continue;
        }
        if (auto* r = paper->myRenderer) r->sortingOrder = int(WaitingPapers.size());
        WaitingPapers.push_back(paper);
        sheet->SetPosition(paper->startPos);
    }
}

void SignGame::SaveSign() {
    SignGame_paper* paper = CurrentPaper;
    if (!paper) return;
    YourSignature = paper->MyLineGO.Get();
    eng::DropDead(WaitingPapers);
    // The guides are handed out before the sheet is sent off, because the signature is that
    // sheet's own line.
    for (SignGame_paper* next : WaitingPapers) next->AddGuide(YourSignature);
    SendOut(paper);
}

void SignGame::SendOut(SignGame_paper* _paper) {
    moving = true;
    _paper->MoveOut([this] { NextPaper(); });
}

void SignGame::NextPaper() {
    PaperNumber += 1;
    // The finished sheet is not taken off the list by hand: it must be dead by the end of MoveOut,
    // or it would be the front one again.
    eng::DropDead(WaitingPapers);
    if (WaitingPapers.empty()) {
        moving = false;
        // Put down where it belongs, not where the last signature ended, for the win lines.
        if (PenScript) PenScript->ReturnToStartPos();
        EndPlay(true, kWinDelay);
        return;
    }
    CurrentPaper = WaitingPapers.front().Get();
    if (PenScript) PenScript->ReturnToStartPos();
    CurrentPaper->MoveIn([this] { moving = false; });
}

void SignGame::CheckStroke() {
    SignGame_paper* paper = CurrentPaper;
    if (!paper || !paper->myLineScript) return;
    SignGame_line* guide = paper->MyGuideGO ? paper->MyGuideGO->GetComponent<SignGame_line>() : nullptr;
    std::vector<eng::Vec2> guidePoints;
    // The guide's points are the signature's, carried by the sheet: compare where they lie now.
    if (guide) {
        if (auto* r = guide->myRenderer)
            for (const eng::Vec3& p : r->points) guidePoints.push_back(guide->object()->TransformPoint(p.xy()));
    }
    const std::vector<eng::Vec2>& stroke = paper->myLineScript->myPositions;
    // With no guide points to compare, the sheet takes the stroke as it is.
    if (guidePoints.empty() || Matches(stroke, guidePoints)) {
        SendOut(paper);
        return;
    }
    // Not his signature: the stroke fades off the sheet and he tries again.
    if (eng::Object* line = paper->MyLineGO) {
        if (auto* r = line->GetComponent<eng::LineRenderer>()) {
            eng::Ref<eng::Object> gone = line;
            eng::tw::Alpha(r, 0, kRubOut).OnComplete([gone] {
                if (gone) gone->Destroy();
            });
        } else {
            line->Destroy();
        }
    }
    // Cleared at once rather than after the fade, so the sheet no longer holds the fading line as
    // its stroke; the callback keeps its own Ref to it.
    paper->MyLineGO = nullptr;
    paper->myLineScript = nullptr;
}

// Both directions are needed: a short dab on the guide lies wholly near it but leaves much of it
// uncovered, while a wide scribble covers the guide but strays from it. With ten points in each
// list, 8 near the other line pass and 7 do not. The order of the points plays no part, so a
// stroke drawn backwards can pass too.
bool SignGame::Matches(const std::vector<eng::Vec2>& _stroke, const std::vector<eng::Vec2>& _guide) const {
    if (_stroke.empty() || _guide.empty()) return false;
    return ShareNear(_stroke, _guide, MatchDistance) >= kCovered && ShareNear(_guide, _stroke, MatchDistance) >= kCovered;
}

void SignGame::CheckLine() {
    if (InputHandler::Instance) InputHandler::Instance->Disable();
}

ENG_REGISTER_COMPONENT(SignGame)
