/*
 * Runs a queue of policemen who are made at reset, switched off, and used again. ActivateCop takes
 * them from the front of WaitingCops at random gaps; switching one on starts his jump and then his
 * walk, each step begun by the end of the tween before it. At his lane's end he rejoins the back
 * of the queue, while a killed one leaves the cycle for good.
 */
#include "minigames/sniper/police_game.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/sniper/sniper_game.h"

namespace {
constexpr float kCopGapMin = 0.75f, kCopGapMax = 1.5f;
constexpr int kLanes = 3;
constexpr int kBaseOrder = 2;
// Lane ends are in the holder's local space, since the cops are its children: lane 1 ends at (3,
// -4.5).
constexpr float kLaneX = 3, kFirstLaneY = -3.5f;
constexpr eng::Vec2 kJump{2.1f, -0.5f}, kJumpLift{2.1f, 0.5f};
constexpr float kJumpTime = 1, kWalkTime = 4;
constexpr float kFall = 0.25f, kFallTime = 0.5f;
}  // namespace

void PoliceGame_PoliceHolder::Reset() {
    for (PoliceGame_Police* cop : WaitingCops)
        if (cop) cop->object()->Destroy();
    WaitingCops.clear();
    SpawnCops();
    StartRoutine(FlashSirens());
}

void PoliceGame_PoliceHolder::SpawnCops() {
    if (!Police || !PoliceCar) {
        eng::LogError("PoliceGame_PoliceHolder: no Police template or PoliceCar");
        return;
    }
    for (int i = 0; i < kCops; ++i) {
        eng::Object* o = Police->Instantiate(PoliceCar->Position() + margin, object());
        o->SetActive(false);
        if (auto* cop = o->GetComponent<PoliceGame_Police>()) WaitingCops.push_back(cop);
    }
}

eng::Routine PoliceGame_PoliceHolder::FlashSirens() {
    // With fewer than two sprites the routine ends at once, so index 1 is there to show.
    while (SirenSprites.size() >= 2) {
        eng::ShowSprite(Siren, SirenSprites, 0);
        co_await eng::WaitSeconds(kSirenFrame);
        eng::ShowSprite(Siren, SirenSprites, 1);
        co_await eng::WaitSeconds(kSirenFrame);
    }
}

eng::Routine PoliceGame_PoliceHolder::ActivateCop() {
    auto& rnd = engine().random;
    for (;;) {
        eng::DropDead(WaitingCops);
        if (WaitingCops.empty()) break;
        PoliceGame_Police* cop = WaitingCops.front();
        // He leaves the queue before he is switched on; RestartMe puts him back, so a cop out on
        // the street is not listed twice.
        WaitingCops.erase(WaitingCops.begin());
        cop->object()->SetActive(true);
        co_await eng::WaitSeconds(rnd.Range(kCopGapMin, kCopGapMax));
    }
    co_await eng::NextFrame();
}

void PoliceGame_Police::OnEnable() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::BoxCollider2D>();
    if (myCollider) myCollider->SetEnabled(false);
    startPos = object()->localPosition.xy();
    // Set afresh on each trip, because SetRandomLine adds the lane to it: lane 1 gives 3, and
    // without this it would climb from trip to trip.
    if (myRenderer) myRenderer->sortingOrder = kBaseOrder;
    SetRandomLine();
}

void PoliceGame_Police::SetRandomLine() {
    int lane = engine().random.Range(0, kLanes);
    if (myRenderer) myRenderer->sortingOrder += lane;
    endPos = {kLaneX, kFirstLaneY - float(lane)};
    JumpDown();
}

void PoliceGame_Police::JumpDown() {
    eng::Vec3 p = object()->localPosition;
    eng::Vec3 lift = p + eng::Vec3(kJumpLift, 0), land = p + eng::Vec3(kJump, 0);
    eng::tw::LocalPath(object(), {p, p, lift, land}, kJumpTime).OnComplete([this] { MoveToTarget(); });
}

void PoliceGame_Police::MoveToTarget() {
    if (myCollider) myCollider->SetEnabled(true);
    eng::tw::LocalMove(object(), eng::Vec3(endPos, object()->localPosition.z), kWalkTime).OnComplete([this] {
        RestartMe();
    });
}

void PoliceGame_Police::RestartMe() {
    // Back to the start before switching off, as the next OnEnable reads startPos from here.
    object()->localPosition = eng::Vec3(startPos, object()->localPosition.z);
    SniperGame* game = SniperGame::Instance;
    if (game && game->PoliceHolder) game->PoliceHolder->WaitingCops.push_back(this);
    object()->SetActive(false);
}

void PoliceGame_Police::Die() {
    SniperGame* game = SniperGame::Instance;
    if (game && game->PoliceHolder) {
        auto& list = game->PoliceHolder->WaitingCops;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.Is(this) || !c; }), list.end());
    }
    dead = true;
    // The walk's tween must go first, or its end would call RestartMe and queue a dead man;
    // killing tweens after the next line would stop the fall too.
    eng::tw::KillAll(object());
    eng::tw::LocalMoveY(object(), object()->localPosition.y - kFall, kFallTime);
    if (myCollider) myCollider->SetEnabled(false);
    if (myAnimator) myAnimator->SetBool("Killed", true);
    if (game) game->RecieveScore();
}

ENG_REGISTER_COMPONENT(PoliceGame_PoliceHolder)
ENG_REGISTER_COMPONENT(PoliceGame_Police)
