// CutScene: the story scenes between the mini-games. Runs like a mini-game (intro lines, StartGame,
// win outro) and shows a looping frame animation, and by content flags wandering roaches with a
// click that switches the lights on, a scrolling background, or a figure that slides in.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/template.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioClip;
class Sprite;
class SpriteRenderer;
}  // namespace eng

class CutScene : public GameScript {
public:
    std::shared_ptr<eng::AudioClip> Shock;
    std::shared_ptr<eng::AudioClip> Fanfare;
    std::shared_ptr<eng::Template> Cockroach;
    std::vector<eng::Ref<eng::Object>> ActiveRoaches;  // a roach sent out destroys itself
    eng::Ref<eng::SpriteRenderer> Background;  // the renderer whose texture scrolls with Board
    int RoachAmount = 0;
    bool Roaches = false;
    bool MoveColleagueIn = false;
    bool MoveGlassesIn = false;
    bool Board = false;
    bool Animated = false;
    std::vector<std::shared_ptr<eng::Sprite>> Sprites;
    eng::SpriteRenderer* myRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Shock", &T::Shock)("Fanfare", &T::Fanfare)("Cockroach", &T::Cockroach)("Background", &T::Background)(
            "RoachAmount", &T::RoachAmount, eng::Range{0, 200})("Roaches", &T::Roaches)("MoveColleagueIn", &T::MoveColleagueIn)(
            "MoveGlassesIn", &T::MoveGlassesIn)("Board", &T::Board)("Animated", &T::Animated)("Sprites", &T::Sprites);
    }

    void Reset() override;
    void StartGame() override;
    void Update() override;

    // Cycles Sprites at 10 frames a second for as long as the scene lives.
    eng::Routine Animate();
    // The click in a roach scene: the light goes on (green) and the outro follows.
    eng::Routine LightsOn();
    // Sends every roach off the screen.
    eng::Routine MoveRoachesOut();
    void SpawnRoaches();
    void MoveRoachesRandom();
    // A random point just outside one of the four sides.
    eng::Vec2 GetRandomPos();
};
