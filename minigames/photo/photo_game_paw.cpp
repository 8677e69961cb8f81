/*
 * Swings the paw with a chain of tweens, each one's completion flipping the direction and starting
 * the next. Update only pauses or resumes that chain when the game's freeze flag changes, using
 * paused to remember the last state.
 */
#include "minigames/photo/photo_game_paw.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "minigames/photo/photo_game.h"

namespace {
constexpr float kPawDown = 60;
}  // namespace

void PhotoGame_paw::Awake() {
    // Must be read before the first swing, since it is the angle that upward swings return to.
    orgRot = object()->localRotation;
    movingDown = true;
    paused = false;
    RotatePaw();
}

void PhotoGame_paw::RotatePaw() {
    float time = engine().random.Range(0.2f, 0.5f);
    float to = movingDown ? kPawDown : orgRot;
    eng::tw::LocalRotate(object(), to, time).SetEase(eng::tw::Ease::OutSine).OnComplete([this] {
        movingDown = !movingDown;
        RotatePaw();
    });
}

void PhotoGame_paw::Update() {
    PhotoGame* game = PhotoGame::Instance;
    bool frozen = game && game->Freeze;
    if (frozen && !paused) {
        eng::Tweens::Of(engine()).PauseAll(object());
        paused = true;
    } else if (!frozen && paused) {
        eng::Tweens::Of(engine()).ResumeAll(object());
        paused = false;
    }
}

ENG_REGISTER_COMPONENT(PhotoGame_paw)
