#include "minigames/sniper/sniper_game_bullet_holder.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "minigames/sniper/sniper_game.h"
#include "minigames/sniper/sniper_game_gun.h"
#include "services/audio_handler.h"
#include "services/text_handler.h"

void SniperGame_BulletHolder::Reset() {
    BulletsLeft = int(Bullets.size());
    reloading = false;
}

void SniperGame_BulletHolder::OnPointerDown() {
    SniperGame* game = SniperGame::Instance;
    if (!game || !game->GameRunning || BulletsLeft <= 0) return;
    if (game->Gun) {
        game->Gun->TestHit();
        game->Gun->Recoil();
    }
    // The shot may have ended play; the icon still goes dark.
    if (eng::SpriteRenderer* icon = Bullets[size_t(BulletsLeft - 1)]) icon->sprite = BulletAlt;
    BulletsLeft -= 1;
    if (BulletsLeft == 0 && !reloading) StartRoutine(Reload());
}

eng::Routine SniperGame_BulletHolder::Reload() {
    SniperGame* game = SniperGame::Instance;
    if (!game || !game->GameRunning) co_return;
    reloading = true;
    if (TextHandler::Instance) StartRoutine(TextHandler::Instance->WriteMessage("Reloading...", 0, kMessageTime));
    // One bullet a second into the lowest spent place, until the row is full: a row emptied again
    // meanwhile is refilled by this same reload, never past its icons.
    while (BulletsLeft < int(Bullets.size())) {
        co_await eng::WaitSeconds(kPerBullet);
        if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(BulletReload, engine().random.Range(0.95f, 1.05f), 0);
        if (eng::SpriteRenderer* icon = Bullets[size_t(BulletsLeft)]) icon->sprite = BulletOrg;
        BulletsLeft += 1;
    }
    reloading = false;
}

ENG_REGISTER_COMPONENT(SniperGame_BulletHolder)
