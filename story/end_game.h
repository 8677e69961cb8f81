// EndGame: the final scene. The figure's gun sweeps between +30 and -30 degrees; a press while it
// points straight raises the figure's dedication, any other press lowers it, and it drains by
// itself. The bar shows it. At 1 the shot fires: white flash, blood on the wall, the death
// animation, the music stops and the ending noise starts; then the win outro. It cannot be lost.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioClip;
class AudioSource;
class Sprite;
class SpriteRenderer;
}  // namespace eng
class EndGame_You;

class EndGame : public eng::Instanced<EndGame, GameScript> {
public:
    eng::Ref<EndGame_You> You;
    eng::Ref<eng::Object> ShootSymbol;
    eng::Ref<eng::Object> WhiteScreen;
    eng::Ref<eng::SpriteRenderer> Background;
    std::shared_ptr<eng::AudioClip> Gunshot;
    std::shared_ptr<eng::AudioClip> WrongPress;
    std::shared_ptr<eng::AudioClip> RightPress;
    std::vector<std::shared_ptr<eng::Sprite>> WallBlood;  // the spray, then its final state
    float Dedication = 0;
    bool Shot = false;
    eng::AudioSource* myAudio = nullptr;

    // Dedication lost per second by itself.
    static constexpr float kDrain = 0.075f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("You", &T::You)("ShootSymbol", &T::ShootSymbol)("WhiteScreen", &T::WhiteScreen)("Background", &T::Background)(
            "Gunshot", &T::Gunshot)("WrongPress", &T::WrongPress)("RightPress", &T::RightPress)(
            "WallBlood", &T::WallBlood)("Dedication", &T::Dedication);
    }
    void Reset() override;
    void StartGame() override;
    void Update() override;

    // Fades the shoot symbol in or out over 0.05 s.
    void SetShootSymbol(bool _show);
    void Shoot();
    // The wall shows the spray, and half a second later its final state.
    eng::Routine SprayWall();
    // Flashbacks at random intervals, stronger with dedication, while the game runs.
    eng::Routine FlashbackLoop();
    // Shows dedication on the bar, then drains and clamps it.
    void setDedicationAndBar();

private:
    float symbolTarget = -1;  // the alpha the shoot symbol is fading to; -1 before the first call
};
