/*
 * Turns a count of hits into a picture, first of the lens and then of the eye, and finally into a
 * lost game.
 */
#include "minigames/bugeyed/bugeyed_game_eye.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/bugeyed/bugeyed_game.h"

void BugEyedGame_Eye::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    if (object()->ChildCount() > 0) HitPoint = object()->Child(0);
    Reset();
}

int BugEyedGame_Eye::LensHits() const {
    BugEyedGame* game = BugEyedGame::Instance;
    return game && game->Glasses ? int(GlassesSprites.size()) : 0;
}

void BugEyedGame_Eye::Reset() {
    Hits = 0;
    eng::ShowSprite(myRenderer, EyesSprites, 0);
    BugEyedGame* game = BugEyedGame::Instance;
    bool glasses = game && game->Glasses;
    if (GlassesRenderer) {
        GlassesRenderer->SetEnabled(glasses);
        if (glasses) eng::ShowSprite(GlassesRenderer, GlassesSprites, 0);
    }
}

void BugEyedGame_Eye::GetHit() {
    BugEyedGame* game = BugEyedGame::Instance;
    ++Hits;
    // Has to come before EndGame: RecieveScore does nothing unless the game is running, and the
    // losing hit should flash too.
    if (game) game->RecieveScore();
    if (!game || !game->GameRunning) return;
    int g = LensHits();
    int e = int(EyesSprites.size());
    // With two lens pictures and three eye pictures, hit 1 shows lens picture 1, hit 3 shows eye
    // picture 1 and hit 5 loses.
    if (Hits >= g + e) {
        game->EndGame(false);
        return;
    }
    if (Hits < g) {
        eng::ShowSprite(GlassesRenderer, GlassesSprites, Hits);
    } else {
        eng::ShowSprite(myRenderer, EyesSprites, Hits - g);
    }
}

ENG_REGISTER_COMPONENT(BugEyedGame_Eye)
