// SceneHandler_new: the scene sequencer of the persistent root scene.
//
// Holds the numbered list of scene templates (the index is the scene number) and keeps exactly one
// copy of one of them as its object's only child. Its object also carries the development skip key:
// space wins the current mini-game at once (see StandandardIntroOutro::CheckSkipKey).
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"

class SceneHandler_new : public eng::Instanced<SceneHandler_new> {
public:
    std::vector<std::shared_ptr<eng::Template>> Games;  // content: the scene list
    eng::Object* CurrentScene = nullptr;                 // none between Deactivate and Activate
    int CurrentSceneNumber = 0;
    int Checkpoint = 0;                                  // set by GameManager::Load
    int StartScene = 0;                                  // content: created when the sequencer starts

    static constexpr const char* kGamesField = "Games";
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f(kGamesField, &T::Games, eng::kCreatedSeparately, eng::Count{1, 1000})("StartScene", &T::StartScene, eng::Range{0, 999});
    }
    void Start() override;
    void Update() override;

    // Creates scene _sceneNumber at its template's position as this object's child. A number outside
    // the list is logged as an error and creates nothing.
    void ActivateScene(int _sceneNumber);
    // Destroys every child (at the end of this frame) and forgets CurrentScene.
    void DeactivateScenes();
    // The pause panel's Quit: leaves the current scene for the title, the save kept; false on the
    // title itself (or with no scene), where Quit ends the game.
    bool QuitToTitle();
    // SlowerChores: play runs slower while the current scene's play runs, and only then.
    void ApplyPlaySpeed();

private:
    std::shared_ptr<void> nextAssets_;  // the next scene's art, prepared in the background
};
