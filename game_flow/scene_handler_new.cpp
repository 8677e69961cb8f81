#include "game_flow/scene_handler_new.h"

#include "engine/core/engine.h"
#include "game_flow/instance.h"
#include "game_flow/intro_outro.h"

SceneHandler_new* SceneHandler_new::Instance = nullptr;

ENG_REGISTER_COMPONENT(SceneHandler_new)

void SceneHandler_new::Awake() { ClaimInstance(Instance, this); }

void SceneHandler_new::OnDestroy() { ReleaseInstance(Instance, this); }

void SceneHandler_new::Start() {
    if (Instance == this) ActivateScene(StartScene);
}

void SceneHandler_new::Update() { StandandardIntroOutro::CheckSkipKey(*this); }

void SceneHandler_new::ActivateScene(int _sceneNumber) {
    if (_sceneNumber < 0 || size_t(_sceneNumber) >= Games.size() || !Games[size_t(_sceneNumber)]) {
        eng::LogError("SceneHandler_new: no scene " + std::to_string(_sceneNumber) + " in Games (" +
                      std::to_string(Games.size()) + " scenes)");
        return;
    }
    CurrentSceneNumber = _sceneNumber;
    const eng::Template& t = *Games[size_t(_sceneNumber)];
    CurrentScene = t.Instantiate(t.RootPosition(), object());
}

void SceneHandler_new::DeactivateScenes() {
    for (auto& child : object()->Children()) child->Destroy();
    CurrentScene = nullptr;
}
