/*
 * Types the credits as a chain of coroutines: each run of ShowCredits shows one page, then queues
 * either itself or MoveOn for the next click. textNumber carries the page index between runs, and
 * input is disabled while a page is erased and typed. MoveOn fades to black before it swaps the
 * scenes.
 */
#include "story/cutscene_credits.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/audio_handler.h"
#include "services/black_screen.h"
#include "services/camera_handler.h"
#include "services/colors.h"
#include "services/input_handler.h"
#include "services/noise_screen.h"
#include "services/text_handler.h"

void Cutscene_Credits::Start() {
    if (Checkpoint) GameManager::Save();
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(Colors::Black);
    if (AudioHandler::Instance && AudioHandler::Instance->MusicPlayer) AudioHandler::Instance->MusicPlayer->Stop();
    if (NoiseScreen::Instance) NoiseScreen::Instance->DeActivate();
    // Reached through a fade to black, the pages would be typed behind it.
    if (BlackScreen::Instance && BlackScreen::Instance->Active) StartRoutine(BlackScreen::Instance->FadeOut(kLeaveFade));
    textNumber = 0;
    StartRoutine(ShowCredits());
}

eng::Routine Cutscene_Credits::ShowCredits() {
    InputHandler* catcher = InputHandler::Instance;
    TextHandler* text = TextHandler::Instance;
    if (catcher) catcher->Disable();
    if (text) {
        co_await text->HideCredits();
        if (textNumber < int(Credits.size())) co_await text->WriteCredits(Credits[size_t(textNumber)]);
    }
    if (catcher) catcher->Enable();
    // With three pages, the runs at 0 and 1 advance and queue another page, and the run at 2
    // queues MoveOn. The cast comes before the subtraction: an empty list gives -1 here, where an
    // unsigned size would wrap.
    if (textNumber < int(Credits.size()) - 1) {
        textNumber += 1;
        InputHandler::Add(this, [this] { return ShowCredits(); });
    } else {
        eng::Log("Hej då");
        InputHandler::Add(this, [this] { return MoveOn(); });
    }
}

eng::Routine Cutscene_Credits::MoveOn() {
    if (leaving) co_return;
    // Set before the first wait, so a call during the fade returns at once.
    leaving = true;
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    if (TextHandler::Instance) StartRoutine(TextHandler::Instance->HideCredits());
    if (BlackScreen::Instance) co_await BlackScreen::Instance->FadeIn(kLeaveFade);
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!seq) co_return;
    int next = seq->CurrentSceneNumber + 1;
    if (next >= int(seq->Games.size())) next = 0;
    seq->DeactivateScenes();
    seq->ActivateScene(next);
}

ENG_REGISTER_COMPONENT(Cutscene_Credits)
