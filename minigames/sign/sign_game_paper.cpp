/*
 * Slides a sheet from its waiting place to the signing spot and out again, and holds its current
 * stroke and guide. AddLine must come before Draw: without a line, Draw does nothing and EndDraw
 * returns false.
 */
#include "minigames/sign/sign_game_paper.h"

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/sign/sign_game.h"
#include "minigames/sign/sign_game_line.h"
#include "minigames/sign/sign_game_pen.h"

namespace {
constexpr float kGuideAlpha = 0.8f;
}

void SignGame_paper::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    SignGame* game = SignGame::Instance;
    pen = game && game->PenScript ? game->PenScript->object() : nullptr;
}

void SignGame_paper::MoveIn(std::function<void()> _arrived) {
    if (SignGame* game = SignGame::Instance) {
        auto& list = game->WaitingPapers;
        // The sheet leaves the queue as it slides in, so front() is then the next sheet and
        // SaveSign does not copy the signature back onto this one.
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.Is(this) || !p; }), list.end());
    }
    auto tween = eng::tw::Move(object(), eng::Vec3(signPos, object()->Position().z), kSlide).SetEase(eng::tw::Ease::OutBack);
    if (_arrived) tween.OnComplete(std::move(_arrived));
}

void SignGame_paper::MoveOut(std::function<void()> _gone) {
    eng::tw::Move(object(), eng::Vec3(endPos, object()->Position().z), kSlide)
        .SetEase(eng::tw::Ease::InSine)
        .OnComplete(std::move(_gone));
}

void SignGame_paper::AddLine() {
    if (!LinePrefab) {
        eng::LogError("SignGame_paper: no LinePrefab template");
        return;
    }
    // World x and y 0 match signPos, where the sheet rests while it is signed.
    eng::Object* line = LinePrefab->Instantiate(eng::Vec3(0, 0, object()->Position().z - 0.01f), object());
    MyLineGO = line;
    myLineScript = line->GetComponent<SignGame_line>();
}

void SignGame_paper::AddGuide(eng::Object* _guide) {
    SignGame_line* signature = _guide ? _guide->GetComponent<SignGame_line>() : nullptr;
    // Leaving early means no guide on this sheet, and CheckStroke then accepts any stroke on it.
    if (!signature || !signature->myRenderer || !LinePrefab) return;
    // The copy sits where the signature sat on its own sheet.
    eng::Vec3 at = object()->Position() + (_guide->Position() - _guide->Parent()->Position());
    eng::Object* copy = LinePrefab->Instantiate(at, object());
    MyGuideGO = copy;
    auto* line = copy->GetComponent<SignGame_line>();
    if (!line || !line->myRenderer) return;
    // The points are local to the line, so they can be copied unchanged and will slide in with
    // this sheet.
    line->myRenderer->points = signature->myRenderer->points;
    line->myRenderer->useWorldSpace = false;
    line->ChangeColor();
    line->myRenderer->SetAlpha(kGuideAlpha);
    line->SetEnabled(false);
}

void SignGame_paper::Draw(eng::Vec2 _point) {
    if (myLineScript) myLineScript->Draw(_point);
}

bool SignGame_paper::EndDraw() {
    return myLineScript && myLineScript->EndDraw();
}

ENG_REGISTER_COMPONENT(SignGame_paper)
