/*
 * Flies a roach as a chain of tweens, each completion callback choosing the next step. MoveUp
 * starts the flight, CheckHit picks one of three endings by horizontal distance alone, and all
 * three lead to Reset, which queues the roach in the game's WaitingBugs again. Awake must run
 * first, since Reset restores the parent and sorting order saved there.
 */
#include "minigames/bugeyed/cockroach_small.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/bugeyed/bugeyed_game.h"
#include "minigames/bugeyed/bugeyed_game_eye.h"
#include "minigames/bugeyed/bugeyed_game_player.h"
#include "services/audio_handler.h"

namespace {
constexpr float kFlight = 0.75f, kFlightScale = 0.75f;
constexpr float kFade = 0.2f, kStick = 0.3f, kStickRise = 0.1f;
constexpr float kAway = 0.25f, kPastY = 3.5f;
constexpr float kSpawnHalfWidth = 2.5f, kSpawnY = -6;

// A missing eye counts as a million units away, which puts it outside both radii.
float EyeX(const BugEyedGame_Eye* eye) {
    if (!eye) return 1e6f;
    return (eye->HitPoint ? eye->HitPoint : eye->object())->Position().x;
}
}  // namespace

void Cockroach_small::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    if (BugEyedGame::Instance) bugEyeTransform = BugEyedGame::Instance->object();
    if (myRenderer) startSortingOrder = myRenderer->sortingOrder;
}

void Cockroach_small::MoveUp() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(AttackSound, engine().random.Range(0.8f, 1.2f), 0);
    eng::tw::Scale(object(), eng::Vec2(kFlightScale, kFlightScale), kFlight);
    eng::tw::MoveY(object(), kEyeY, kFlight).OnComplete([this] { CheckHit(); });
}

void Cockroach_small::CheckHit() {
    BugEyedGame* game = BugEyedGame::Instance;
    if (!game) return;
    float x = object()->Position().x;
    float toLeft = std::fabs(x - EyeX(game->LeftEye));
    float toRight = std::fabs(x - EyeX(game->RightEye));
    float m = std::min(toLeft, toRight);
    // With eyes at x -0.5 and 0.5, a roach at 0.6 is 0.1 from the right eye and hits, one at 1.5
    // is 1.0 away and bounces, and one at 2 is 1.5 away and misses.
    if (m < hitRadius) Hit(toLeft, toRight);
    else if (m <= headRadius) BounceOff(game->Player && x < game->Player->object()->Position().x);
    else Miss();
}

void Cockroach_small::Hit(float toLeft, float toRight) {
    BugEyedGame* game = BugEyedGame::Instance;
    // The eyes are tested separately, so a roach within reach of both hits both.
    if (toLeft < hitRadius && game->LeftEye) game->LeftEye->GetHit();
    if (toRight < hitRadius && game->RightEye) game->RightEye->GetHit();
    if (myRenderer) eng::tw::Alpha(myRenderer, 0, kFade);
    // The rise takes 0.3 s and the fade 0.2 s, so the fade is over before Reset makes the roach
    // opaque again.
    eng::tw::MoveY(object(), object()->Position().y + kStickRise, kStick).OnComplete([this] { Reset(); });
    // It sticks to the face while it fades.
    if (game->Player) object()->SetParent(game->Player->object(), true);
}

void Cockroach_small::BounceOff(bool left) {
    eng::Vec3 p = object()->Position();
    float a = left ? p.x - 1 : p.x + 1;
    eng::tw::Scale(object(), eng::Vec2(0, 0), kAway);
    eng::tw::Rotate(object(), left ? 180.0f : -180.0f, kAway);
    eng::tw::Path(object(), {p, {a, p.y, p.z}, {a, p.y + 2, p.z}, {a, p.y + 2, p.z}}, kAway)
        .SetEase(eng::tw::Ease::InOutSine)
        .OnComplete([this] { Reset(); });
}

void Cockroach_small::Miss() {
    if (myRenderer) myRenderer->sortingOrder = 0;
    eng::tw::Scale(object(), eng::Vec2(0, 0), kAway);
    eng::tw::MoveY(object(), kPastY, kAway).OnComplete([this] { Reset(); });
}

void Cockroach_small::Reset() {
    BugEyedGame* game = BugEyedGame::Instance;
    // The parent comes first because the local rotation and scale set below are relative to it,
    // and a hit left the roach under the player.
    if (bugEyeTransform) object()->SetParent(bugEyeTransform, true);
    if (myRenderer) {
        myRenderer->sortingOrder = startSortingOrder;
        myRenderer->SetAlpha(1);
    }
    object()->localRotation = 0;  // a bounce leaves it upside down
    object()->SetPosition(eng::Vec3(engine().random.Range(-kSpawnHalfWidth, kSpawnHalfWidth), kSpawnY, 0));
    object()->localScale = {1, 1};
    // Queued last, so the roach is fully restored by the time it can be taken from the line.
    if (game) game->WaitingBugs.push_back(this);
}

ENG_REGISTER_COMPONENT(Cockroach_small)
