/*
 * Steps the mouth through its sprites and keeps the game's MouthOpen matched to the sprite shown,
 * which is what a pill is judged by. While AutoMouth is set, OpenMouth and CloseMouth each end by
 * starting the other, so one call keeps the cycle going.
 */
#include "minigames/pill/pill_game_mouth.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/pill/pill_game.h"

namespace {
constexpr float kFrameTime = 0.025f;
// Sprites below this index count as an open mouth.
constexpr int kOpenBelow = 3;
}  // namespace

void PillGame_mouth::Awake() { myRenderer = GetComponent<eng::SpriteRenderer>(); }

void PillGame_mouth::Show(int index) {
    spriteNumber = index;
    eng::ShowSprite(myRenderer, MouthSprites, index);
    if (PillGame::Instance) PillGame::Instance->MouthOpen = spriteNumber < kOpenBelow;
}

void PillGame_mouth::Reset() {
    Show(LastIndex());
    // Show has just set the flag from the index; with three sprites or fewer the last index is at
    // most 2 and would count as open, so it is forced shut here.
    if (PillGame::Instance) PillGame::Instance->MouthOpen = false;
}

eng::Routine PillGame_mouth::OpenMouth() {
    while (spriteNumber > 0) {
        Show(spriteNumber - 1);
        co_await eng::WaitSeconds(kFrameTime);
    }
    if (!AutoMouth) co_return;
    co_await eng::WaitSeconds(MouthDelay);
    StartRoutine(CloseMouth());
}

eng::Routine PillGame_mouth::CloseMouth() {
    while (spriteNumber < LastIndex()) {
        Show(spriteNumber + 1);
        co_await eng::WaitSeconds(kFrameTime);
    }
    if (!AutoMouth) co_return;
    co_await eng::WaitSeconds(MouthDelay);
    StartRoutine(OpenMouth());
}

ENG_REGISTER_COMPONENT(PillGame_mouth)
