/*
 * Moves a roach by chained tweens: Leg turns and runs it to a point, and its completion callback
 * picks the next one. MoveRandom and MoveRandomLimited pass themselves as that callback until a
 * flag or the leg count hands over to MoveAndDestroy. What happens at the exit depends on
 * currentGame, which Start looks up. Kill breaks the chain at any point, and both endings in a
 * scene with a controller go through Report.
 */
#include "story/cockroach_script.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/game_script.h"
#include "game_flow/scene_handler_new.h"
#include "services/audio_handler.h"

namespace {
constexpr float kTurnTime = 0.1f;
constexpr float kMaxStartDelay = 0.15f;
// The free wander box and the smaller one of the limited walk.
constexpr float kWanderX = 3.5f, kWanderY = 6.0f;
constexpr float kLimitedX = 2.5f, kLimitedYLow = -4.0f, kLimitedYHigh = 2.5f;

// The angle of the same heading nearest to from, so a turn takes the short way round.
float NearestAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20, so the result is 370 and the turn
    // is 20 degrees rather than 340.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}
}  // namespace

void CockroachScript::Awake() { FindParts(); }

void CockroachScript::FindParts() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::CircleCollider2D>();
}

void CockroachScript::Start() {
    currentGame = nullptr;
    if (SceneHandler_new* seq = SceneHandler_new::Instance; seq && seq->CurrentScene)
        currentGame = seq->CurrentScene->GetComponent<GameScript>();
    steps = 0;
}

void CockroachScript::SetColliderActive(bool _activate) {
    if (myCollider) myCollider->SetEnabled(_activate);
}

void CockroachScript::SetEndPos(eng::Vec2 _endPos) { endPos = _endPos; }

void CockroachScript::Leg(eng::Vec2 p, std::function<void()> followUp) {
    eng::Object* o = object();
    eng::Vec3 from = o->Position();
    // atan2 measures from +x while the sprite looks along +y, hence the 90 degrees: a target
    // straight to the right gives -90.
    float heading = std::atan2(p.y - from.y, p.x - from.x) * eng::kRad2Deg - 90.0f;
    eng::tw::Rotate(o, NearestAngle(o->Rotation(), heading), kTurnTime);
    float delay = engine().random.Range(0.0f, kMaxStartDelay);
    float duration = eng::Vec2::Distance(from.xy(), p) * Speed;
    eng::tw::Move(o, eng::Vec3(p, from.z), duration).SetDelay(delay).OnComplete(std::move(followUp));
}

void CockroachScript::MoveRandom() {
    // Read only between legs, so a roach finishes its current run before it turns for the exit.
    if (MoveOutAndDie) {
        MoveAndDestroy();
        return;
    }
    auto& rnd = engine().random;
    newPos = {rnd.Range(-kWanderX, kWanderX), rnd.Range(-kWanderY, kWanderY)};
    Leg(newPos, [this] { MoveRandom(); });
}

void CockroachScript::MoveRandomLimited() {
    steps += 1;
    // Calls 1 to 9 each start a leg; the tenth sends the roach out.
    if (steps > kLimitedLegs) {
        MoveAndDestroy();
        return;
    }
    auto& rnd = engine().random;
    newPos = {rnd.Range(-kLimitedX, kLimitedX), rnd.Range(kLimitedYLow, kLimitedYHigh)};
    Leg(newPos, [this] { MoveRandomLimited(); });
}

void CockroachScript::MoveAndDestroy() {
    if (currentGame) {
        Leg(endPos, [this] { CheckMe(); });
        return;
    }
    // Speed is time per unit, so dividing makes the roach faster: 0.6 becomes 0.5 s per unit.
    Speed /= kExitSpeedUp;
    Leg(endPos, [this] { object()->Destroy(); });
}

void CockroachScript::CheckMe() { Report(false); }

void CockroachScript::Report(bool _killed) {
    // A controller that does not implement RoachListener is simply not told.
    if (auto* listener = dynamic_cast<RoachListener*>(currentGame.Get())) listener->CheckRoach(this, _killed);
}

void CockroachScript::OnPointerDown() { Kill(); }

void CockroachScript::Kill() {
    if (dead) return;
    dead = true;
    // Ends the turn and the run, which would otherwise carry the squashed roach onwards.
    eng::tw::KillAll(object());
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Splat, engine().random.Range(0.8f, 1.2f), 0);
    SetColliderActive(false);
    if (myAnimator) myAnimator->SetBool("Dead", true);
    if (myRenderer) myRenderer->sortingOrder -= 1;
    Report(true);
}

ENG_REGISTER_COMPONENT(CockroachScript)
