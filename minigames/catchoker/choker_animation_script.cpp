/*
 * Animates the cat in the grip on two clocks. Start sets Bite repeating for the mouth, while
 * Update picks the body picture and shakes the Container during play; both read the grip from
 * CatChokerGame::Instance. DeathAnim stops the biting and steps through the death frames.
 */
#include "minigames/catchoker/choker_animation_script.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/catchoker/catchoker_game.h"

void ChokerAnimationScript::Start() {
    InvokeRepeating([this] { Bite(); }, kBiteInterval, kBiteInterval);
}

void ChokerAnimationScript::ShowMouth(int i) {
    eng::ShowSprite(MouthRenderer, MouthSprites, i);
}

void ChokerAnimationScript::Bite() {
    CatChokerGame* game = CatChokerGame::Instance;
    if (!game) return;
    if (game->AliveSpriteNumber >= 1) {
        ShowMouth(game->AliveSpriteNumber);
        // When the grip weakens again, the mouth goes on by closing from where spriteNumber was
        // left.
        open = false;
        return;
    }
    int count = int(MouthSprites.size());
    // With three pictures the ticks show 0, 1, 2, 2, 1, 0, then one tick only turns the direction:
    // seven ticks, 0.21 s a cycle.
    if (open && spriteNumber < count) {
        ShowMouth(spriteNumber);
        ++spriteNumber;
    } else {
        open = false;
    }
    if (spriteNumber > 0 && !open) {
        --spriteNumber;
        ShowMouth(spriteNumber);
    } else {
        open = true;
    }
}

void ChokerAnimationScript::Update() {
    CatChokerGame* game = CatChokerGame::Instance;
    if (!game || !game->GameRunning) return;
    eng::ShowSprite(CatAndHandRenderer, AliveSprites, game->AliveSpriteNumber);
    Struggle();
}

void ChokerAnimationScript::Struggle() {
    CatChokerGame* game = CatChokerGame::Instance;
    if (!Container || !game) return;
    // A grip of 2 moves 2 units a second, so a swing across the 0.4 between the limits takes about
    // 0.2 s.
    float step = game->ChokeValue * eng::DeltaTime();
    float x = Container->Position().x;
    if (goRight) {
        if (x < kShake) Container->localPosition += eng::Vec3(Container->Right() * step, 0);
        else goRight = false;
    } else {
        if (x > -kShake) Container->localPosition += eng::Vec3(Container->Right() * -step, 0);
        else goRight = true;
    }
}

eng::Routine ChokerAnimationScript::DeathAnim() {
    CancelInvoke();  // the mouth is part of the death frames
    if (MouthRenderer) MouthRenderer->SetEnabled(false);
    for (auto& frame : DeadSprites) {
        if (CatAndHandRenderer) CatAndHandRenderer->sprite = frame;
        co_await eng::WaitSeconds(kDeathFrame);
    }
    co_await eng::NextFrame();
}

ENG_REGISTER_COMPONENT(ChokerAnimationScript)
