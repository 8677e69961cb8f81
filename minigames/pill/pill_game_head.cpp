/*
 * Moves the head by chained tweens and sets the mouth going at a level's pace. Each level passes
 * its numbers to Begin, which stores the mouth's settings before starting its opening routine and
 * then sends the head left. From there every finished sway starts the opposite one, so no
 * per-frame code is needed.
 */
#include "minigames/pill/pill_game_head.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "minigames/pill/pill_game_mouth.h"

namespace {
struct Level {
    // Seconds per world unit, so smaller is faster: the full 4.375 units between the default ends
    // take about 3.3 s at 0.75 and 1.75 s at 0.4.
    float speed;
    float mouthDelay;
    bool autoMouth;
};
constexpr Level kEasy{0.75f, 1.5f, false};
constexpr Level kMedium{0.6f, 1.0f, true};
constexpr Level kHard{0.4f, 0.75f, true};
}  // namespace

void PillGame_head::Awake() { myTransform = object(); }

void PillGame_head::Reset() {
    if (Mouth) Mouth->Reset();
}

void PillGame_head::Easy() { Begin(kEasy.speed, kEasy.mouthDelay, kEasy.autoMouth); }
void PillGame_head::Medium() { Begin(kMedium.speed, kMedium.mouthDelay, kMedium.autoMouth); }
void PillGame_head::Hard() { Begin(kHard.speed, kHard.mouthDelay, kHard.autoMouth); }

void PillGame_head::Begin(float speed, float mouthDelay, bool autoMouth) {
    Speed = speed;
    if (Mouth) {
        Mouth->MouthDelay = mouthDelay;
        Mouth->AutoMouth = autoMouth;
        Mouth->StartRoutine(Mouth->OpenMouth());
    }
    MoveLeft();
}

void PillGame_head::MoveLeft() { SwayTo(leftPos, true); }
void PillGame_head::MoveRight() { SwayTo(rightPos, false); }

void PillGame_head::SwayTo(eng::Vec2 target, bool thenRight) {
    float z = object()->Position().z;
    // Scaling the time by the distance keeps the average pace equal for a short first sway from
    // the middle and for the full ones after it.
    eng::tw::Move(object(), eng::Vec3(target, z), Speed * GetDistance(target))
        .SetEase(eng::tw::Ease::InOutSine)
        .OnComplete([this, thenRight] { thenRight ? MoveRight() : MoveLeft(); });
}

void PillGame_head::MoveRandom() {
    float x = engine().random.Range(leftPos.x, rightPos.x);
    float duration = std::fabs(x - object()->Position().x) * Speed;
    eng::tw::MoveX(object(), x, duration).SetEase(eng::tw::Ease::InOutSine).OnComplete([this] { MoveRandom(); });
}

float PillGame_head::GetDistance(eng::Vec2 _targetPos) const {
    return eng::Vec2::Distance(object()->Position().xy(), _targetPos);
}

ENG_REGISTER_COMPONENT(PillGame_head)
