/*
 * Keeps the flags for keys and mat and decides how the play ends. A key can be lost in two orders
 * of events: it lands once the mat has been moved, which KeyLanded catches, or it is already lying
 * there when the mat comes to rest, which MatCheck catches. Both lead to EndGame, as does a
 * successful try of the handle.
 */
#include "minigames/door/door_game.h"

#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "services/audio_handler.h"

namespace {
constexpr float kZoom = 2.0f;
constexpr float kZoomTime = 1.0f;
constexpr float kLossDelay = 0.25f;
constexpr float kFallTime = 0.75f;
constexpr float kThrowTime = 0.5f;
}  // namespace

void DoorGame::Reset() {
    // Undoes the zoom of an earlier win, which leaves the object at twice its size.
    object()->localScale = {1, 1};
    Key1 = Key2 = Key3 = false;
    MatMoved = false;
    LampKeyOnFloor = false;
    MailKeyOnFloor = false;
}

bool DoorGame::CheckKeys() const {
    if (Part == 1) return Key1;
    if (Part == 2) return Key1 && Key2;
    return Key1 && Key2 && Key3;
}

void DoorGame::ActivateKey(eng::Object* _key) {
    if (!_key) return;
    if (auto* c = _key->GetComponent<eng::Collider2D>()) c->SetEnabled(true);
}

void DoorGame::MoveSecondKey() {
    if (!SecondKey) return;
    ActivateKey(SecondKey);
    eng::tw::MoveY(SecondKey, kLampKeyFloorY, kFallTime).SetEase(eng::tw::Ease::InSine).OnComplete([this] {
        // The key can be tapped while still falling; once picked up, its landing no longer counts.
        if (!Key2) KeyLanded(LampKeyOnFloor);
    });
}

void DoorGame::MoveThirdKey() {
    if (!ThirdKey) return;
    ActivateKey(ThirdKey);
    eng::Vec3 p = ThirdKey->Position();
    // An arc to the left, then a drop: from (1, 0) it runs through (0, 1) and (-1, 0) to (-2.1,
    // -4.1), keeping the key's own z.
    std::vector<eng::Vec3> path = {p, {p.x - 1, p.y + 1, p.z}, {p.x - 2, p.y, p.z}, {kMailKeyFloor.x, kMailKeyFloor.y, p.z}};
    eng::tw::Path(ThirdKey, std::move(path), kThrowTime).SetEase(eng::tw::Ease::InSine).OnComplete([this] {
        if (!Key3) KeyLanded(MailKeyOnFloor);
    });
}

void DoorGame::KeyLanded(bool& onFloorFlag) {
    // Set even when the mat is still in place, since MatCheck needs it if the mat is pulled later.
    onFloorFlag = true;
    if (MatMoved) EndGame(false);
}

void DoorGame::MatCheck() {
    if (LampKeyOnFloor && GameRunning && !Key2) EndGame(false);
    if (MailKeyOnFloor && GameRunning && !Key3) EndGame(false);
}

void DoorGame::EndGame(bool _win) {
    // When EndPlay refuses, neither the zoom nor the miss sound starts a second time.
    if (!EndPlay(_win, _win ? 0 : kLossDelay)) return;
    if (_win) eng::tw::Scale(object(), eng::Vec2(kZoom, kZoom), kZoomTime).SetEase(eng::tw::Ease::InSine);
    else if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(MissAudio, 1, 0);
}

ENG_REGISTER_COMPONENT(DoorGame)
