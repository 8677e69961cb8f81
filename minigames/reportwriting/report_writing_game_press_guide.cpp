/*
 * Moves the ring through a list of press points made on Reset. A jump is a chain of tween
 * callbacks: FadeOut, then MoveTo, then Show, with the ring's collider and the keyboard switched
 * off together at the start and on again at the end, so that a press in between is neither a hit
 * nor a typo. OnPointerDown passes a press to the game, which answers by calling Hide, Pulse or
 * Remove.
 */
#include "minigames/reportwriting/report_writing_game_press_guide.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/reportwriting/report_writing_game.h"
#include "minigames/reportwriting/report_writing_game_keyboard.h"

namespace {
constexpr float kFade = 0.1f;
constexpr float kShownAlpha = 0.8f;
constexpr int kLoopLength = 4;
constexpr float kLeft = -2.5f, kRight = 2.5f, kLow = -3.75f, kHigh = -2.5f;
}  // namespace

void ReportWritingGame_pressGuide::Reset() {
    myCollider = GetComponent<eng::CircleCollider2D>();
    CreatePressPoints();
    ReportWritingGame* game = ReportWritingGame::Instance;
    MoveTo(PressPoint(game ? game->CurrentPresspoint : 0));
    // Hidden until play begins.
    DisableInput();
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->SetAlpha(0);
    // Large and clear is the state FadeOut also ends in, so the first Show shrinks and fades the
    // ring in just as it does after a jump.
    object()->localScale = large;
}

void ReportWritingGame_pressGuide::CreatePressPoints() {
    PressPoints.clear();
    ReportWritingGame* game = ReportWritingGame::Instance;
    int count = game ? game->ClicksRequired : 0;
    if (game && game->RandomPressPoint) {
        for (int i = 0; i < count; ++i) PressPoints.push_back(RandomPoint());
        return;
    }
    CreatePressLoop();
    // The loop repeats until the list is long enough: ten presses visit loop points 0 1 2 3 0 1 2
    // 3 0 1.
    for (int i = 0; i < count; ++i) PressPoints.push_back(PressPointLoop[size_t(i % kLoopLength)]);
}

void ReportWritingGame_pressGuide::CreatePressLoop() {
    PressPointLoop.clear();
    loopIndex = 0;
    for (int i = 0; i < kLoopLength; ++i) PressPointLoop.push_back(RandomPoint());
}

eng::Vec2 ReportWritingGame_pressGuide::RandomPoint() {
    auto& rnd = engine().random;
    float x = rnd.Range(kLeft, kRight);
    return {x, rnd.Range(kLow, kHigh)};
}

// With no points made, the ring's own position is returned, so a jump stays where it is. A
// negative index gives the first point.
eng::Vec2 ReportWritingGame_pressGuide::PressPoint(int _index) const {
    if (PressPoints.empty()) return object()->Position().xy();
    return PressPoints[size_t(std::clamp(_index, 0, int(PressPoints.size()) - 1))];
}

void ReportWritingGame_pressGuide::MoveTo(eng::Vec2 _point) {
    object()->SetPosition(eng::Vec3(_point, 0));
}

void ReportWritingGame_pressGuide::Show() {
    eng::tw::Scale(object(), medium, kFade).SetEase(eng::tw::Ease::InOutSine);
    auto* r = GetComponent<eng::SpriteRenderer>();
    if (!r) {
        EnableInput();
        return;
    }
    eng::tw::Alpha(r, kShownAlpha, kFade).SetEase(eng::tw::Ease::InOutSine).OnComplete([this] { EnableInput(); });
}

void ReportWritingGame_pressGuide::FadeOut(std::function<void()> then) {
    DisableInput();
    // A pulse still running drives the same scale and would pull against the growth started next.
    pulse_.Kill();
    eng::tw::Scale(object(), large, kFade).SetEase(eng::tw::Ease::InOutSine);
    auto* r = GetComponent<eng::SpriteRenderer>();
    if (!r) {
        // Without a sprite there is no alpha tween to wait for; the delay keeps the jump's timing
        // and still runs the callback.
        eng::tw::DelayedCall(object(), kFade, std::move(then));
        return;
    }
    eng::tw::Alpha(r, 0, kFade).SetEase(eng::tw::Ease::InOutSine).OnComplete(std::move(then));
}

void ReportWritingGame_pressGuide::Hide(eng::Vec2 _nextPos) {
    FadeOut([this, _nextPos] {
        MoveTo(_nextPos);
        Show();
    });
}

void ReportWritingGame_pressGuide::Pulse() {
    pulse_.Kill();
    object()->localScale = large;
    pulse_ = eng::tw::Scale(object(), medium, kFade).SetEase(eng::tw::Ease::OutSine);
}

// The win waits for the end of the fade. FadeOut switches input off first, so the last key cannot
// be pressed twice.
void ReportWritingGame_pressGuide::Remove() {
    FadeOut([] {
        if (ReportWritingGame* game = ReportWritingGame::Instance) game->EndGame(true);
    });
}

void ReportWritingGame_pressGuide::EnableInput() {
    if (myCollider) myCollider->SetEnabled(true);
    ReportWritingGame* game = ReportWritingGame::Instance;
    if (game && game->Keyboard) game->Keyboard->Activate();
}

void ReportWritingGame_pressGuide::DisableInput() {
    if (myCollider) myCollider->SetEnabled(false);
    ReportWritingGame* game = ReportWritingGame::Instance;
    if (game && game->Keyboard) game->Keyboard->Deactivate();
}

void ReportWritingGame_pressGuide::OnPointerDown() {
    ReportWritingGame* game = ReportWritingGame::Instance;
    if (!game || !game->GameRunning) return;
    if (game->Misses <= 0) game->CorrectPress();
    else game->EraseMiss();
}

ENG_REGISTER_COMPONENT(ReportWritingGame_pressGuide)
