// BugEyedGame: the walk through the swarm. The man walks towards the viewer while small roaches fly
// up at his face; the player steers him left and right with a finger. A roach that reaches an eye
// hits it (the glasses crack first, then the eye gets worse), one that reaches the face elsewhere
// bounces off, the rest fly past. An eye's last hit loses; holding out until the bar runs down wins.
// Without the swarm (Bugs false) he just walks, and the walk is won 5 s after the scene starts.
// Each roach flies up at his face as it was when it took off (within AimSpread either side), so a
// man who stands still is hit again and again, and one who moves in time lets it fly past.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/template.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioSource;
}  // namespace eng
class BugEyedGame_Player;
class BugEyedGame_Eye;
class Cockroach_small;

class BugEyedGame : public eng::Instanced<BugEyedGame, GameScript> {
public:
    static constexpr int kRoaches = 15;      // recycled for the whole walk
    static constexpr float kClearWalk = 5;   // seconds of the walk without the swarm

    eng::Ref<BugEyedGame_Player> Player;
    eng::Ref<BugEyedGame_Eye> LeftEye;
    eng::Ref<BugEyedGame_Eye> RightEye;
    std::shared_ptr<eng::Template> Bug;
    std::shared_ptr<eng::AudioClip> HurtSfx;
    std::shared_ptr<eng::AudioClip> PlingPling;
    std::vector<eng::Ref<Cockroach_small>> WaitingBugs;
    float MinSpawnTime = 0.5f;
    float MaxSpawnTime = 1;
    float AimSpread = 0;  // content: 0 = anywhere across the street
    bool Glasses = false;
    bool GameComplete = false;
    bool Bugs = true;
    eng::AudioSource* myAudio = nullptr;
    float spawnTime = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Player", &T::Player)("LeftEye", &T::LeftEye)("RightEye", &T::RightEye)("Bug", &T::Bug)("HurtSfx", &T::HurtSfx)(
            "PlingPling", &T::PlingPling)("MinSpawnTime", &T::MinSpawnTime, eng::Range{0.05, 60})("MaxSpawnTime", &T::MaxSpawnTime, eng::Range{0.05, 60})("AimSpread", &T::AimSpread)(
            "Glasses", &T::Glasses)("Bugs", &T::Bugs);
    }
    // Sets the man walking with clear eyes, starts the street sound and readies the swarm (or the
    // end of a walk without one).
    void Reset() override;
    // The bar counts down; the roaches start flying.
    void StartGame() override;
    // An eye was hit: a red flash and a cry, while the walk goes on.
    void RecieveScore() override;
    // Won when the bar has run down.
    void Update() override;
    void EndGame(bool _win);

private:
    void ClearLists();
    void SpawnBugs();
    void ActivateBug();
    eng::Routine Swarm();
    eng::Routine ClearWalk();
    eng::RoutineHandle swarm;
};
