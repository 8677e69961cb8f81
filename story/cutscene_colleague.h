// Cutscene_Colleague: the colleague in the middle of the screen (sliding in during the narration,
// or already there), optionally doubled, with a looping frame animation. Ends after the narration.
#pragma once
#include <memory>
#include <vector>

#include "game_flow/game_script.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class Cutscene_Colleague : public GameScript {
public:
    eng::Ref<eng::Object> Colleague;
    std::vector<std::shared_ptr<eng::Sprite>> Sprites;
    bool MoveColleagueIn = false;
    bool Animated = false;
    bool Zoomed = false;
    eng::SpriteRenderer* colleagueRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Colleague", &T::Colleague)("Sprites", &T::Sprites)("MoveColleagueIn", &T::MoveColleagueIn)(
            "Animated", &T::Animated)("Zoomed", &T::Zoomed);
    }

    void Reset() override;
    void StartGame() override;

    // Cycles Sprites on the colleague at 10 frames a second.
    eng::Routine Animate();
};
