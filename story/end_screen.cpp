/*
 * Runs the ending as a chain in which each step starts or registers the next. Reset builds the
 * wall, fixes the score and starts the zoom; the zoom's end starts ShowText, which registers
 * itself for the next click until the lines run out, and then Pan. Pan leads to ShowCredits, and
 * the click after that to RestartGame. Input is off while a step plays, so a click cannot start
 * the next one early. Update covers an ending from outside this chain, and finished_ keeps the two
 * ways out from both running.
 */
#include "story/end_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "game_flow/assists.h"
#include "game_flow/autoplay_hooks.h"
#include "game_flow/game_manager.h"
#include "game_flow/intro_outro.h"
#include "services/audio_handler.h"
#include "services/camera_handler.h"
#include "services/colors.h"
#include "services/input_handler.h"
#include "services/noise_screen.h"
#include "services/options.h"
#include "services/text_handler.h"

namespace {
constexpr float kStartScale = 5;
constexpr float kZoomTime = 10;
constexpr float kPanDelay = 2;
constexpr float kPanTime = 15;
// The slide ends at 2 + 15 = 17 seconds, so the noise comes half a second before the wall would
// stop, and ShowCredits removes it under that cover.
constexpr float kNoiseAt = 16.5f;
constexpr eng::Vec2 kPanTarget{2.55f, -67};
constexpr eng::Vec2 kPanScale{0.075f, 0.073f};
}  // namespace

void EndScreen::Reset() {
    SpawnFrames();
    if (FrameHolder) FrameHolder->localScale = {kStartScale, kStartScale};
    textNumber = 0;
    // The title offers the days from now on, whatever happens to the save.
    if (Options* options = Options::Of(engine())) options->SetFinishedOnce();
    // The score is fixed here, before any line is typed and long before FinishGame resets
    // GameManager. With fewer than two lines the text still plays, without a score.
    if (EndText.size() >= 2) EndText[1] += std::to_string(GetScore()) + SkippedLine();
    else eng::LogError("EndScreen: EndText needs at least two lines; the score has no line to follow");
    ZoomOut();
}

void EndScreen::SpawnFrames() {
    if (!Frame || !FrameHolder) {
        eng::LogError("EndScreen: Frame or FrameHolder is not set");
        return;
    }
    engine().BeginBatch();
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            eng::Object* f = Frame->Instantiate(FrameHolder);
            // Column 14 ends up at x -78.75 and row 99 at y 990 with the default steps; z stays as
            // the template has it.
            f->localPosition = eng::Vec3(xStep * float(i), yStep * float(j), f->localPosition.z);
        }
    }
    engine().EndBatch();
}

int EndScreen::GetScore() {
    // A play time of 60000 scores 6666; 70000 would give -3334 and scores 0.
    int score = kBestScore - GameManager::GetPlayTime();
    return score > 0 ? score : 0;
}

std::string EndScreen::SkippedLine() const {
    const int n = Assists::Skipped();
    return n > 0 ? "\n" + SkippedText + std::to_string(n) + "." : std::string();
}

void EndScreen::ZoomOut() {
    auto showText = [this] { StartRoutine(ShowText()); };
    if (!FrameHolder) {
        // With no wall to zoom, the text starts at once, so the scene can still be played to its
        // end.
        showText();
        return;
    }
    eng::tw::Scale(FrameHolder, eng::Vec2{1, 1}, kZoomTime).SetEase(eng::tw::Ease::OutSine).OnComplete(showText);
}

eng::Routine EndScreen::ShowText() {
    InputHandler* catcher = InputHandler::Instance;
    if (catcher) catcher->Disable();
    if (TextHandler* text = TextHandler::Instance) {
        co_await text->Hide();
        if (textNumber < int(EndText.size()))
            co_await text->WriteText(EndText[size_t(textNumber)], AudioHandler::SpeechType::CALM, false);
    }
    if (catcher) catcher->Enable();
    // With two lines, the first pass moves textNumber from 0 to 1 and the second goes on to Pan.
    // The cast to int matters for an empty list: 0 - 1 is then -1, not a huge unsigned number, and
    // Pan follows directly.
    if (textNumber < int(EndText.size()) - 1) {
        textNumber += 1;
        InputHandler::Add(this, [this] { return ShowText(); });
    } else {
        InputHandler::Add(this, [this] { return Pan(); });
    }
}

eng::Routine EndScreen::Pan() {
    if (AudioHandler::Instance) AudioHandler::Instance->RandomizeMusicPitch();
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    if (TextHandler::Instance) co_await TextHandler::Instance->Hide();
    if (FrameHolder) {
        using eng::tw::Ease;
        eng::Vec3 p = FrameHolder->Position();
        // Move and scale share delay, time and easing so that they stay in step as one motion; z
        // is kept.
        eng::tw::Move(FrameHolder, eng::Vec3(kPanTarget, p.z), kPanTime).SetDelay(kPanDelay).SetEase(Ease::InSine);
        eng::tw::Scale(FrameHolder, kPanScale, kPanTime).SetDelay(kPanDelay).SetEase(Ease::InSine);
    }
    co_await eng::WaitSeconds(kNoiseAt);
    if (NoiseScreen::Instance) NoiseScreen::Instance->Activate();
    StartRoutine(ShowCredits());
}

eng::Routine EndScreen::ShowCredits() {
    if (FrameHolder) {
        // The noise is still on, so the wall's removal and the change to black happen behind it.
        // Clearing the reference makes later checks skip the wall.
        FrameHolder->Destroy();
        FrameHolder = nullptr;
    }
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(Colors::Black);
    co_await eng::WaitSeconds(0.5);
    if (AudioHandler* audio = AudioHandler::Instance) {
        audio->StopDiv();
        audio->StopMusic();
    }
    if (NoiseScreen::Instance) NoiseScreen::Instance->DeActivate();
    co_await eng::WaitSeconds(1);
    if (TextHandler::Instance && !Credits.empty()) co_await TextHandler::Instance->WriteCredits(Credits[0]);
    // Input has been off since Pan; without this the last click would never arrive.
    if (InputHandler::Instance) InputHandler::Instance->Enable();
    InputHandler::Add(this, [this] { return RestartGame(); });
}

void EndScreen::Update() {
    if (finished_ || !IntroOutro || !IntroOutro->Ending()) return;
    // Sets finished_, so the next frames do not start GoTo again. RestartGame does the same before
    // its own GoTo, which keeps this branch out of the normal ending.
    FinishGame();
    // Ended by the development key: the outro would go on to the scene after the last one. Past
    // the end lies the title, as after the last click.
    StartRoutine(IntroOutro->GoTo());
}

void EndScreen::FinishGame() {
    if (finished_) return;
    finished_ = true;
    GameManager::Reset();
    // Makes the title wait for a click again before it sends the roaches off.
    GameManager::FirstStart = true;
    if (AudioHandler* audio = AudioHandler::Instance) {
        audio->StopDiv();
        audio->StopMusic();
    }
}

eng::Routine EndScreen::RestartGame() {
    FinishGame();
    if (IntroOutro) StartRoutine(IntroOutro->GoTo());
    co_await eng::NextFrame();
}

ENG_REGISTER_COMPONENT(EndScreen)
// Nothing to win: the win key there would leave past the end of the scene list.
static const autoplay_hooks::Registrar<EndScreen> kAutoplay({.winKey = false});
