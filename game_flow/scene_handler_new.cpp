#include "game_flow/scene_handler_new.h"

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "game_flow/assists.h"
#include "game_flow/game_script.h"
#include "game_flow/intro_outro.h"
#include "services/audio_handler.h"
#include "services/noise_screen.h"
#include "services/options.h"
#include "services/pause_menu.h"
#include "services/text_handler.h"

ENG_REGISTER_COMPONENT(SceneHandler_new)

void SceneHandler_new::Start() {
    if (Instance != this) return;
    if (PauseMenu* pause = PauseMenu::Instance) {
        pause->QuitToTitle = [this] { return QuitToTitle(); };
        pause->SkipOffered = [this] { return StandandardIntroOutro::SkipOffered(*this); };
        pause->SkipChore = [this] { return StandandardIntroOutro::SkipChore(*this); };
    }
    ActivateScene(StartScene);
}

bool SceneHandler_new::QuitToTitle() {
    eng::Object* scene = CurrentScene;
    auto* io = scene ? scene->GetComponent<StandandardIntroOutro>() : nullptr;
    if (!io || CurrentSceneNumber == 0) return false;
    // The way a lost game goes back, without touching the save: Continue starts at the checkpoint.
    io->StartRoutine(io->EndGame());
    return true;
}

void SceneHandler_new::Update() {
    StandandardIntroOutro::CheckSkipKey(*this);
    ApplyPlaySpeed();
}

void SceneHandler_new::ApplyPlaySpeed() {
    // Only play is slowed: the lines before and after it, and the scene changes, keep their pace.
    auto* game = CurrentScene ? CurrentScene->GetComponent<GameScript>() : nullptr;
    const Options* options = Options::Of(engine());
    const bool slow = game && game->GameRunning && options && options->SlowerChores();
    engine().SetTimeScale(slow ? Options::kSlowerPlay : 1.0f);
}

void SceneHandler_new::ActivateScene(int _sceneNumber) {
    auto exists = [&](int n) { return n >= 0 && size_t(n) < Games.size() && Games[size_t(n)]; };
    if (!exists(_sceneNumber)) {
        eng::LogError("SceneHandler_new: no scene " + std::to_string(_sceneNumber) + " in Games (" +
                      std::to_string(Games.size()) + " scenes)");
        // Behind the overlay the screen is black: the title is better than nothing to play.
        if (_sceneNumber == 0 || !exists(0)) return;
        _sceneNumber = 0;
        // The title never plays under the noise that was meant to cover the scene change.
        if (NoiseScreen::Instance) NoiseScreen::Instance->DeActivate();
    }
    // A day played again ends where the next one begins, or where the game ends: back to the title.
    if (Assists::Replaying() && (_sceneNumber == 0 || _sceneNumber >= Assists::ReplayEnd())) {
        Assists::EndReplay();
        if (_sceneNumber != 0 && NoiseScreen::Instance) NoiseScreen::Instance->DeActivate();
        _sceneNumber = 0;
    }
    CurrentSceneNumber = _sceneNumber;
    // Behind the change's fade or noise, where a moment's wait for the store is never seen.
    if (Options* options = Options::Of(engine())) options->WriteSeenLines();
    if (TextHandler::Instance) TextHandler::Instance->LineScope = std::to_string(_sceneNumber);
    if (AudioHandler::Instance) AudioHandler::Instance->SetSceneNumber(_sceneNumber);
    const eng::Template& t = *Games[size_t(_sceneNumber)];
    // A scene that moved the text box out of its picture's way takes the move with it.
    if (TextHandler::Instance) TextHandler::Instance->PlaceBox(0);
    CurrentScene = t.Instantiate(t.RootPosition(), object());
    // While this scene plays, the one after it gets ready (a jump elsewhere makes its own at once).
    if (auto* content = engine().Module<eng::Content>(); content && exists(_sceneNumber + 1))
        nextAssets_ = content->Use(*Games[size_t(_sceneNumber) + 1], false);
}

void SceneHandler_new::DeactivateScenes() {
    for (auto& child : object()->Children()) child->Destroy();
    CurrentScene = nullptr;
}
