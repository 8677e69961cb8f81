#include "minigames/pill/pill_game_lid.h"

#include "engine/physics/collider2d.h"
#include "engine/tween/tweens.h"
#include "minigames/pill/pill_game.h"
#include "minigames/pill/pill_game_pill_holder.h"
#include "services/audio_handler.h"

namespace {
constexpr float kPopPitch = 0.8f;
constexpr float kSpinTime = 0.3f;
constexpr float kFlyTime = 0.4f;
constexpr float kSpinTo = -180.0f;
// The lid's arc off the screen: control points beside start and end, then the end, in world units.
constexpr eng::Vec3 kArcStartControl{-1, 1, 0};
constexpr eng::Vec3 kArcEndControl{-3, 1, 0};
constexpr eng::Vec3 kArcEnd{-3, -6, 0};
}  // namespace

void PillGame_lid::Awake() {
    myCollider = GetComponent<eng::BoxCollider2D>();
    startPos = object()->Position().xy();
    LidIsOff = false;
}

void PillGame_lid::OnEnable() {
    object()->SetPosition(startPos);
    object()->SetRotation(0);
    if (myCollider) myCollider->SetEnabled(true);
    LidIsOff = false;
}

void PillGame_lid::OnPointerDown() {
    if (LidIsOff) return;
    if (AudioHandler::Instance && PillGame::Instance) AudioHandler::Instance->PlayFx(PillGame::Instance->PillPop, kPopPitch, 0);
    LidIsOff = true;
    if (myCollider) myCollider->SetEnabled(false);
    eng::tw::Rotate(object(), kSpinTo, kSpinTime).SetEase(eng::tw::Ease::InSine);
    eng::tw::Path(object(), {object()->Position(), kArcStartControl, kArcEndControl, kArcEnd}, kFlyTime)
        .SetEase(eng::tw::Ease::InSine)
        .OnComplete([this] { object()->Destroy(); });
}

void PillGame_lid::OnDestroy() {
    // Everything of a dying scene is told before any of it is freed, so the parent is still there.
    eng::Object* parent = object()->Parent();
    auto* holder = parent ? parent->GetComponent<PillGame_pillHolder>() : nullptr;
    if (holder && holder->lid == this) holder->lid = nullptr;
}

ENG_REGISTER_COMPONENT(PillGame_lid)
