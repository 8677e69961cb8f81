/*
 * Reset fetches the renderer before it starts the frame loop, then brings the colleague to x = 0,
 * by tween or at once; StartGame has no play of its own and ends it directly.
 */
#include "story/cutscene_colleague.h"

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/intro_outro.h"

void Cutscene_Colleague::Reset() {
    colleagueRenderer = Colleague ? Colleague->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (Animated) StartRoutine(Animate());
    if (Colleague) {
        if (MoveColleagueIn) {
            eng::tw::MoveX(Colleague, 0, 1).SetEase(eng::tw::Ease::OutBack);
        } else {
            eng::Vec3 p = Colleague->Position();
            Colleague->SetPosition(eng::Vec3(0, p.y, p.z));
        }
        if (Zoomed) Colleague->localScale = {2, 2};
    }
}

void Cutscene_Colleague::StartGame() {
    EndPlay(true);
}

eng::Routine Cutscene_Colleague::Animate() {
    while (true) {
        for (const auto& frame : Sprites) {
            if (colleagueRenderer) colleagueRenderer->sprite = frame;
            co_await eng::WaitSeconds(0.1);
        }
        // With an empty Sprites the loop above never suspends, so this wait keeps the endless loop
        // from freezing the program.
        co_await eng::NextFrame();
    }
}

ENG_REGISTER_COMPONENT(Cutscene_Colleague)
