/*
 * Resolves one shot from the crosshair's position. Fire runs TestHit before Recoil, so the hit is
 * judged before the kick is started. A struck object must carry the "Killable" tag to splash or
 * die; which component then takes the hit depends on the part of the game being played.
 */
#include "minigames/sniper/sniper_game_gun.h"

#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "minigames/sniper/police_game.h"
#include "minigames/sniper/sniper_game.h"
#include "minigames/sniper/sniper_game_bullet_holder.h"
#include "minigames/sniper/sniper_game_container.h"
#include "minigames/sniper/sniper_game_windows.h"
#include "services/audio_handler.h"

void SniperGame_Gun::Reset() {
    if (bulletHolder) bulletHolder->Reset();
}

void SniperGame_Gun::Fire() {
    eng::Haptics::Hit("shot");
    TestHit();
    Recoil();
}

void SniperGame_Gun::TestHit() {
    auto* physics = engine().Module<eng::Physics2D>();
    if (!physics || !Crosshair) return;
    eng::Vec2 at = Crosshair->Position().xy();
    eng::RaycastHit2D hit = physics->Raycast(at, {0, 0});
    if (!hit) return;
    eng::Object* struck = hit.collider->object();
    eng::Log(struck->name);
    if (struck->tag != "Killable") return;
    SniperGame* game = SniperGame::Instance;
    // The splash becomes a child of the view's object, so it stays on the struck spot while the
    // view sways.
    if (Splatter && game && game->Container)
        Splatter->Instantiate(eng::Vec3(hit.point, 0), game->Container->object());
    // In PartII only police can die; otherwise a window target comes first, and the plain killable
    // is tried only when there is none.
    if (game && game->PartII) {
        if (auto* cop = struck->GetComponent<PoliceGame_Police>()) cop->Die();
    } else if (auto* target = struck->GetComponent<SniperGame_WindowTarget>()) {
        target->Die();
    } else if (auto* other = struck->GetComponent<SniperGame_Killable>()) {
        other->Die();
    }
}

void SniperGame_Gun::Recoil() {
    auto& rnd = engine().random;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Gunshot, rnd.Range(0.9f, 1.1f), 0);
    SniperGame* game = SniperGame::Instance;
    if (game && game->Container) StartRoutine(game->Container->Recoil());
}

ENG_REGISTER_COMPONENT(SniperGame_Gun)
