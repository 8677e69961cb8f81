/*
 * Turns the first touch into drags, throws and twitches of the bottle. Update hands a new touch to
 * CheckHit, which decides whether the bottle is held; while it is, each move goes through
 * CheckSpeed, which may call ShootPill, and then FollowTouch shifts the bottle sideways. The
 * shooting and twitching flags keep the two vertical animations apart, since both move the same y
 * and must bring it back to rest.
 */
#include "minigames/pill/pill_game_pill_holder.h"

#include <algorithm>

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tweens.h"
#include "minigames/pill/pill_game.h"
#include "minigames/pill/pill_game_lid.h"
#include "minigames/pill/pill_game_pill.h"
#include "services/audio_handler.h"

namespace {
constexpr float kTwitchHeight = 0.12f;
constexpr float kTwitchTime = 0.06f;
constexpr float kJerkHeight = 1.0f;
constexpr float kJerkTime = 0.1f;
}  // namespace

void PillGame_pillHolder::Awake() {
    myCollider = GetComponent<eng::Collider2D>();
    eng::Object* first = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    // The lid is looked for on the first child only, so it has to come before anything else under
    // the bottle.
    lid = first ? first->GetComponent<PillGame_lid>() : nullptr;
}

void PillGame_pillHolder::Reset() { SpawnPills(); }

void PillGame_pillHolder::SpawnPills() {
    if (!Pill || !PillGame::Instance) return;
    for (int i = 0; i < PillGame::Instance->PillStartAmount; ++i) {
        eng::Object* copy = Pill->Instantiate(object());
        if (auto* pill = copy ? copy->GetComponent<PillGame_pill>() : nullptr) AvailablePills.push_back(pill);
    }
}

void PillGame_pillHolder::Update() {
    eng::Input* in = input();
    if (!in || in->TouchCount() == 0) return;
    touch = in->GetTouch(0);
    eng::Vec2 point = engine().screen.ScreenToWorld(touch.position);
    switch (touch.phase) {
        case eng::TouchPhase::Began:
            touchStartPos = point;
            CheckHit();
            break;
        case eng::TouchPhase::Moved:
            if (!touchedArm) break;
            // CheckSpeed needs touchMovingPos to hold the previous point, so it runs before the
            // new one is stored.
            CheckSpeed(point);
            touchMovingPos = point;
            FollowTouch();
            break;
        case eng::TouchPhase::Stationary:
            // A frame without movement: the next move is measured over its own frame only.
            if (touchedArm) touchMovingTime = eng::GameTime();
            break;
        case eng::TouchPhase::Ended:
            if (touchedArm && !threwInTouch && riseInTouch >= kSlowFlickRise) Twitch();
            touchedArm = false;
            break;
        default: break;
    }
}

void PillGame_pillHolder::CheckHit() {
    auto* physics = engine().Module<eng::Physics2D>();
    if (!physics) return;
    eng::RaycastHit2D hit = physics->Raycast(touchStartPos, {0, 0}, 0);
    if (!hit || !myCollider || hit.collider != myCollider) return;
    touchedArm = true;
    threwInTouch = false;
    riseInTouch = 0;
    // Keeps the grip where the finger landed: held 0.2 right of its centre, the bottle goes to x
    // 2.8 when the finger is at 3.
    offset = touchStartPos - object()->Position().xy();
    // A flick is measured from where this finger is, not from where an earlier one let go.
    touchMovingPos = touchStartPos;
    touchMovingTime = eng::GameTime();
}

void PillGame_pillHolder::CheckSpeed(eng::Vec2 point) {
    const double now = eng::GameTime();
    const float rise = point.y - touchMovingPos.y;
    // Over the game time since the last move: a move can come a frame or several frames later.
    const float dt = float(std::max(now - touchMovingTime, 1e-4));
    touchMovingTime = now;
    // A rise of 0.5 in a sixtieth of a second is a speed of 30 and throws; the same rise over a
    // thirtieth is 15 and does not.
    if (rise / dt >= kFlickSpeed && !shooting) {
        ShootPill();
        threwInTouch = true;
        // Letting go here ends the drag, so one touch throws at most once and the finger must come
        // down again for the next pill.
        touchedArm = false;
        return;
    }
    // Downward moves are not subtracted: 0.2 up, 0.1 down and 0.15 up make 0.35, enough for a
    // twitch on release.
    if (rise > 0) riseInTouch += rise;
}

void PillGame_pillHolder::Twitch() {
    if (shooting || twitching) return;
    twitching = true;
    const float y = object()->Position().y;
    twitchRestY = y;
    eng::tw::MoveY(object(), y + kTwitchHeight, kTwitchTime).SetEase(eng::tw::Ease::OutSine);
    // Delayed by the length of the rise, so the two halves run one after the other and end at the
    // height read above.
    eng::tw::MoveY(object(), y, kTwitchTime).SetDelay(kTwitchTime).SetEase(eng::tw::Ease::InSine).OnComplete([this] {
        twitching = false;
    });
}

void PillGame_pillHolder::FollowTouch() {
    eng::Vec3 p = object()->Position();
    object()->SetPosition(eng::Vec3(touchMovingPos.x - offset.x, p.y, p.z));
}

void PillGame_pillHolder::ShootPill() {
    if (twitching) {
        // Back to where the twitch began, so the jerk returns to the rest height.
        eng::tw::KillAll(object());
        eng::Vec3 p = object()->Position();
        object()->SetPosition(eng::Vec3(p.x, twitchRestY, p.z));
        // Cleared by hand, as the tween that would have done it has just been killed; left set, it
        // would block later twitches.
        twitching = false;
    }
    restY = object()->Position().y;
    // Off until the bottle is back at rest, 0.2 seconds later, so a new touch cannot grab it in
    // mid-jerk.
    if (myCollider) myCollider->SetEnabled(false);
    shooting = true;
    // LidIsOff turns true at the tap, so a pill can be thrown while the lid is still falling away.
    bool lidOn = lid && !lid->LidIsOff;
    eng::tw::Tween up = eng::tw::MoveY(object(), restY + kJerkHeight, kJerkTime);
    if (lidOn || PillsLeft() > 0)
        if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(ShakeSfx, 1, 0);
    if (!lidOn && PillsLeft() > 0)
        up.OnComplete([this] {
            // Counted again because 0.1 seconds have passed, and front() on an empty list is
            // undefined. Shoot takes the pill off the list itself, which moves the next one to the
            // front.
            if (PillsLeft() > 0) AvailablePills.front()->Shoot();
        });
    eng::tw::MoveY(object(), restY, kJerkTime).SetDelay(kJerkTime).OnComplete([this] {
        if (myCollider) myCollider->SetEnabled(true);
        shooting = false;
    });
}

size_t PillGame_pillHolder::PillsLeft() {
    // Dead references go first, so a count above zero means front() is a live pill.
    eng::DropDead(AvailablePills);
    return AvailablePills.size();
}

ENG_REGISTER_COMPONENT(PillGame_pillHolder)
