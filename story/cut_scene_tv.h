// CutScene_TV: the TV pictures between the evening scenes. An optional frame animation, an optional
// zoom (doubled and raised), and straight on to the win outro after the narration.
#pragma once
#include <memory>
#include <vector>

#include "game_flow/game_script.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class CutScene_TV : public GameScript {
public:
    std::vector<std::shared_ptr<eng::Sprite>> Sprites;
    bool Animated = false;
    bool Zoomed = false;
    eng::SpriteRenderer* myRenderer = nullptr;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Sprites", &T::Sprites)("Animated", &T::Animated)("Zoomed", &T::Zoomed);
    }

    void Reset() override;
    void StartGame() override;

    // Cycles Sprites at 10 frames a second for as long as the scene lives.
    eng::Routine Animate();
};
