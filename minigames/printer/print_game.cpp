/*
 * Resets and starts the variant chosen by PartII and PartIII, checks the bar each frame and ends
 * play. Reset must come before StartGame, since through Window it sets the banner interval that
 * the love timer divides by. Window's buttons then call back into IncreaseLove, ShowBonus and
 * EndGame.
 */
#include "minigames/printer/print_game.h"

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/intro_outro.h"
#include "minigames/printer/print_game_window.h"
#include "services/bar_handler.h"
#include "services/flashback.h"
#include "services/input_handler.h"
#include "services/text_handler.h"

namespace {
constexpr float kFlashShow = 0.05f;
constexpr float kFlashZoom = 1;
constexpr float kFlashDelay = 2;
constexpr float kAfterBonus = 1.5f;
}  // namespace

void PrintGame::Reset() {
    if (Bonus)
        if (auto* r = Bonus->GetComponent<eng::SpriteRenderer>()) r->SetAlpha(0);
    myAudio = GetComponent<eng::AudioSource>();
    if (Window) Window->Reset();
    if (PartIII) {
        // Cleared after Window->Reset, which still reads the last round's LoveAmount and sets
        // Winning when that lies between 0.85 and 1.
        Winning = false;
        LoveAmount = 0;
        if (BarHandler::Instance) BarHandler::Instance->BuildValue = 0;
    }
}

void PrintGame::StartGame() {
    if (PartII) {
        GameScript::StartGame();
        if (Flashback::Instance) Flashback::Instance->ShowFlashback(kFlashShow, kFlashZoom, kFlashDelay);
    } else if (PartIII) {
        if (Window) {
            Window->MoveWindow();
            StartRoutine(Window->BannerTimer());
        }
    }
}

void PrintGame::Update() {
    if (!GameRunning) return;
    if (BarRanOut()) EndGame(false);
    if (PartIII && BarHandler::Instance) BarHandler::Instance->BuildValue = LoveAmount;
}

void PrintGame::EndGame(bool _win) {
    EndPlay(_win);
}

void PrintGame::IncreaseLove() {
    if (myAudio) myAudio->Play();
    // About 17 presses of 0.05 bring it to 0.85, where SetBannerInterval sets Winning; nothing
    // caps it here.
    LoveAmount += kLovePerPress;
}

eng::Routine PrintGame::ShowBonus() {
    if (InputHandler::Instance) InputHandler::Instance->Enable();
    if (Bonus)
        if (auto* r = Bonus->GetComponent<eng::SpriteRenderer>()) r->SetAlpha(1);
    if (IntroOutro && !IntroOutro->Message.empty() && TextHandler::Instance)
        co_await TextHandler::Instance->WriteText(IntroOutro->Message[0], AudioHandler::SpeechType::BUG, false);
    // Added only once the line is written, so a click during the writing does not start
    // EndAfterBonus.
    InputHandler::Add(this, [this] { return EndAfterBonus(); });
}

eng::Routine PrintGame::EndAfterBonus() {
    if (TextHandler::Instance) co_await TextHandler::Instance->Hide();
    co_await eng::WaitSeconds(kAfterBonus);
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    EndGame(true);
}

ENG_REGISTER_COMPONENT(PrintGame)
