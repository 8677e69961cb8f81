/*
 * Turns a tap into the action of the object's role: a sound and a short tween, whose completion
 * often carries the effect on the game. Keys, lamp, mail slot and mat change the state kept in
 * DoorGame, and the handle asks it whether the door may open. Since effects wait for tweens, the
 * order in which things come to rest decides whether a key is lost.
 */
#include "minigames/door/door_game_clickable.h"

#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/door/door_game.h"
#include "services/audio_handler.h"

namespace {
constexpr float kTurnTime = 0.1f;
constexpr float kHandleDown = 45;
constexpr float kLampTipped = 90;
constexpr float kFlapOut = 10;
constexpr float kMatAsideX = -3;
constexpr float kMatTime = 0.25f;
constexpr float kPickTime = 0.25f;
}  // namespace

void DoorGame_clickable::Awake() {
    myTransform = object();
    myCollider = GetComponent<eng::Collider2D>();
}

void DoorGame_clickable::OnPointerDown() {
    DoorGame* game = DoorGame::Instance;
    // A tap after the door has opened or the game is lost changes nothing.
    if (!game || !game->GameRunning) return;
    switch (MyRole) {
        case Role::Handle: PressHandle(); break;
        case Role::Mat: PressMat(); break;
        case Role::Lamp: PressLamp(); break;
        case Role::Mail: PressMail(); break;
        case Role::Key1: PickKey(game->Key1, 1.1f); break;
        case Role::Key2: PickKey(game->Key2, 1.2f); break;
        case Role::Key3: PickKey(game->Key3, 1.3f); break;
        case Role::None: break;
    }
    // Runs right after the press has started its tweens, so a second tap can't restart them. A
    // locked handle gets its collider back later, when it has sprung back.
    if (myCollider) myCollider->SetEnabled(false);
}

void DoorGame_clickable::PlaySound(float _pitch) {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(MyAudio, _pitch, 0);
}

void DoorGame_clickable::PressHandle() {
    DoorGame* game = DoorGame::Instance;
    auto down = eng::tw::LocalRotate(object(), kHandleDown, kTurnTime);
    // Returning here leaves the spring-back unattached, so on a win the handle stays down.
    if (game->CheckKeys()) {
        game->EndGame(true);
        return;
    }
    PlaySound(1);
    // Locked: it springs back and can be tried again.
    down.OnComplete([this] {
        // Down and back take 0.1 seconds each, so the next try is possible about 0.2 seconds after
        // the tap.
        eng::tw::LocalRotate(object(), 0, kTurnTime).OnComplete([this] {
            if (myCollider) myCollider->SetEnabled(true);
        });
    });
}

void DoorGame_clickable::PressMat() {
    DoorGame* game = DoorGame::Instance;
    PlaySound(2);
    // The first key lies still under the mat, so it needs no fall, just a collider that takes
    // taps.
    game->ActivateKey(game->FirstKey);
    // Set at the press, not at the end of the slide: a key that lands during that quarter second
    // is lost at once.
    game->MatMoved = true;
    // Keys already on the floor are checked when the slide ends, which leaves the player 0.25
    // seconds to grab one.
    eng::tw::MoveX(object(), kMatAsideX, kMatTime).OnComplete([] {
        if (DoorGame* g = DoorGame::Instance) g->MatCheck();
    });
}

void DoorGame_clickable::PressLamp() {
    PlaySound(3);
    // The key starts to fall once the lamp has tipped all the way. The game is looked up again at
    // that moment, as it may be gone by then.
    eng::tw::LocalRotate(object(), kLampTipped, kTurnTime).OnComplete([] {
        if (DoorGame* g = DoorGame::Instance) g->MoveSecondKey();
    });
}

void DoorGame_clickable::PressMail() {
    PlaySound(1.25f);
    // The flap swings out (the key goes), back past shut, and settles.
    eng::tw::LocalRotate(object(), kFlapOut, kTurnTime).OnComplete([this] {
        // The key leaves at the flap's widest point, while the two swings that follow are just for
        // show.
        if (DoorGame* g = DoorGame::Instance) g->MoveThirdKey();
        eng::tw::LocalRotate(object(), -kFlapOut, kTurnTime).OnComplete([this] {
            eng::tw::LocalRotate(object(), 0, kTurnTime);
        });
    });
}

// _picked refers to the game's own flag for this key, so setting it here is what CheckKeys and the
// landing checks see.
void DoorGame_clickable::PickKey(bool& _picked, float _pitch) {
    PlaySound(_pitch);
    // Set before the fade, so the handle accepts the key at once and a landing in those 0.25
    // seconds does no harm.
    _picked = true;
    if (auto* r = GetComponent<eng::SpriteRenderer>()) {
        // The object has to outlive the fade, so it is destroyed on completion; with no renderer
        // there is nothing to fade and it goes immediately.
        eng::tw::Alpha(r, 0, kPickTime).OnComplete([this] { DestroyMe(); });
    } else {
        DestroyMe();
    }
}

void DoorGame_clickable::DestroyMe() { object()->Destroy(); }

ENG_REGISTER_COMPONENT(DoorGame_clickable)
