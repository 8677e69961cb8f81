#include "game_flow/game_script.h"

#include "engine/core/engine.h"
#include "game_flow/assists.h"
#include "game_flow/game_manager.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "services/camera_handler.h"

std::string GameScript::SceneName() {
    SceneHandler_new* seq = SceneHandler_new::Instance;
    return seq && seq->CurrentScene ? seq->CurrentScene->name : std::string();
}

void GameScript::Start() {
    eng::Log(SceneName() + " = STARTED");
    IntroOutro = GetComponent<StandandardIntroOutro>();
    // A chore started again in place after a loss leaves the save as it was.
    const bool again = SceneHandler_new::Instance && Assists::Retrying(SceneHandler_new::Instance->CurrentSceneNumber);
    if (Checkpoint && !again) GameManager::Save();
    if (Bar && BarHandler::Instance) {
        BarHandler::Instance->Setup(BarBorder, BarFill, BarBehavior, BarYpos);
        BarHandler::Instance->Show();
    }
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(BackgroundColor);
    Reset();
    if (!IntroOutro) {
        eng::LogError("GameScript: scene " + object()->name + " has no StandandardIntroOutro; its intro cannot start");
        return;
    }
    StartRoutine(IntroOutro->Intro());
}

void GameScript::Reset() { eng::Log(SceneName() + " = BASE_RESET"); }

void GameScript::StartGame() {
    eng::Log(SceneName() + " = STARTGAME");
    if (Bar && BarBehavior == BarHandler::Behavior::Decrease && BarHandler::Instance) {
        // Play again in the same scene (no fail lines to read): a fresh countdown, or a bar that
        // ran out would end the new play in its first frame.
        if (BarHandler::Instance->Stopped) BarHandler::Instance->Setup(BarBorder, BarFill, BarBehavior, BarYpos);
        BarHandler::Instance->Decrease(GameTime);
    }
}

void GameScript::RecieveScore() { eng::Log("RECIEVESCORE"); }

bool GameScript::BarRanOut() const { return Bar && BarHandler::Instance && BarHandler::Instance->TimesUp; }

bool GameScript::EndPlay(bool _win, float _delay) {
    // Ending also covers an outro that the skip key started directly, without coming through here.
    if (!GameRunning || !IntroOutro || IntroOutro->Ending()) return false;
    StartRoutine(IntroOutro->Outro(_win, _delay));
    return true;
}
