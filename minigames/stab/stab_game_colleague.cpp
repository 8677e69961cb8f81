/*
 * Keeps the colleague moving and reacting through loops that restart themselves. MoveRandom,
 * Rotate and MoveHands each queue one round of tweens whose last completion calls the method
 * again; PlayScream and AnimateMouth do the same as routines. A walk or sway reads its speed field
 * when the round begins, so SetSpeed takes hold from the next round. GetStabbed sets off the
 * effects of one stab, and Die clears routines and tweens before it queues the fall.
 */
#include "minigames/stab/stab_game_colleague.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/stab/stab_game.h"
#include "services/audio_handler.h"
#include "services/sprite_flash_script.h"

namespace {
using eng::tw::Ease;
struct Speed {
    // Both are times, so smaller is faster: seconds per unit of distance, and seconds per half
    // sway. A walk of 5 units takes 2.1 s with row 0 and 1 s with row 2.
    float movement, rotation;
};
constexpr Speed kSpeeds[] = {{0.42f, 0.5f}, {0.25f, 0.25f}, {0.2f, 0.2f}};
constexpr float kHandTurn = 10, kHandTime = 0.25f;
constexpr float kMouthFrame = 0.1f;
constexpr float kFallDelay = 0.25f, kFallTurn = -20, kFallTurnTime = 3, kFallTime = 1.75f;
constexpr eng::Vec2 kFallTo{0, -12};
}  // namespace

void StabGame_colleague::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAudio = GetComponent<eng::AudioSource>();
    // The hands are found by child order, so they have to stay the first two children.
    hand0 = object()->ChildCount() > 0 ? object()->Child(0) : nullptr;
    hand1 = object()->ChildCount() > 1 ? object()->Child(1) : nullptr;
}

void StabGame_colleague::Reset() {
    SetSpeed(0);
    for (auto& s : Squirts)
        if (s) s->Stop(true);
}

eng::ParticleSystem* StabGame_colleague::Squirt(int _index) const {
    return _index >= 0 && _index < int(Squirts.size()) ? Squirts[size_t(_index)].Get() : nullptr;
}

void StabGame_colleague::SetSpeed(int _index) {
    // 2 is the last row of kSpeeds and has to change with the table. An index outside it leaves
    // both speeds as they are.
    if (_index < 0 || _index > 2) return;
    movementSpeed = kSpeeds[_index].movement;
    rotationSpeed = kSpeeds[_index].rotation;
}

void StabGame_colleague::MoveHands() {
    if (!hand0 || !hand1) return;
    eng::tw::LocalRotate(hand0, -kHandTurn, kHandTime).SetEase(Ease::InOutSine);
    eng::tw::LocalRotate(hand1, kHandTurn, kHandTime).SetEase(Ease::InOutSine);
    eng::tw::LocalRotate(hand0, kHandTurn, kHandTime).SetEase(Ease::InOutSine).SetDelay(kHandTime);
    // One restart serves both hands: their tweens mirror each other and end together, 0.5 s after
    // the round began.
    eng::tw::LocalRotate(hand1, -kHandTurn, kHandTime).SetEase(Ease::InOutSine).SetDelay(kHandTime).OnComplete([this] {
        MoveHands();
    });
}

void StabGame_colleague::MoveRandom() {
    auto& rnd = engine().random;
    eng::Vec2 to{rnd.Range(-2.75f, 2.75f), rnd.Range(-9.0f, -4.0f)};
    float time = eng::Vec2::Distance(object()->Position().xy(), to) * movementSpeed;
    eng::tw::Move(object(), eng::Vec3(to, object()->Position().z), time).SetEase(Ease::InOutSine).OnComplete([this] {
        MoveRandom();
    });
}

void StabGame_colleague::Rotate() {
    auto& rnd = engine().random;
    // This is a duration, so the sway slows from round to round until SetSpeed resets it: 0.5 plus
    // a draw of 0.1 gives 0.6 s each way.
    rotationSpeed += rnd.Range(0.0f, 0.2f);
    float a = rnd.Range(2.0f, 10.0f);
    eng::tw::Rotate(object(), -a, rotationSpeed).SetEase(Ease::InOutSine);
    eng::tw::Rotate(object(), a, rotationSpeed).SetEase(Ease::InOutSine).SetDelay(rotationSpeed).OnComplete([this] {
        Rotate();
    });
}

void StabGame_colleague::GetStabbed(int _hit) {
    auto& rnd = engine().random;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(StabSplat, rnd.Range(0.9f, 1.1f), 0);
    // PlayScream repeats itself, so it is started for one stab only; another start would put two
    // loops on the same audio source.
    if (_hit == 0) StartRoutine(PlayScream());
    if (auto* flash = GetComponent<SpriteFlashScript>()) StartRoutine(flash->Flash(1));
    if (eng::ParticleSystem* squirt = Squirt(_hit)) squirt->Play();
    // Row 0 is also what Reset sets, so stab 0 keeps the walking pace and just drops what Rotate
    // has added to rotationSpeed.
    SetSpeed(_hit);
    eng::ShowSprite(myRenderer, StabbedSprites, _hit);
}

void StabGame_colleague::Die() {
    StopScream();
    // The walk and the sway restart on completion and would work against the fall, so their tweens
    // have to go first.
    eng::tw::KillAll(object());
    eng::tw::KillAll(hand0);
    eng::tw::KillAll(hand1);
    // The fall ends at 0.25 + 1.75 = 2 s and this turn at 3.25 s, so he is still turning when the
    // squirts stop.
    eng::tw::Rotate(object(), kFallTurn, kFallTurnTime).SetDelay(kFallDelay);
    eng::tw::Move(object(), eng::Vec3(kFallTo, object()->Position().z), kFallTime)
        .SetEase(Ease::InBack)
        .SetDelay(kFallDelay)
        .OnComplete([this] {
            for (int i = 1; i < int(Squirts.size()); ++i)
                if (eng::ParticleSystem* s = Squirt(i)) s->Stop();
        });
}

eng::Routine StabGame_colleague::PlayScream() {
    if (!myAudio) co_return;
    myAudio->Pitch = engine().random.Range(1.2f, 1.5f);
    myAudio->Clip = Scream;
    myAudio->Play();
    while (myAudio->isPlaying()) co_await eng::NextFrame();
    co_await eng::WaitSeconds(engine().random.Range(0.1f, 0.2f));
    StabGame* game = StabGame::Instance;
    if (game && game->GameRunning) StartRoutine(PlayScream());
}

eng::Routine StabGame_colleague::AnimateMouth() {
    for (auto& frame : MouthSprites) {
        if (MouthRenderer) MouthRenderer->sprite = frame;
        co_await eng::WaitSeconds(kMouthFrame);
    }
    // Without frames the loop above never waits, so a restart would repeat endlessly with no
    // pause.
    if (!MouthSprites.empty()) StartRoutine(AnimateMouth());
}

void StabGame_colleague::StopScream() {
    // Routines go first: stopping the source alone would end PlayScream's wait and let it start
    // another cry. This ends the mouth loop too.
    StopAllRoutines();
    if (myAudio) myAudio->Stop();
}

ENG_REGISTER_COMPONENT(StabGame_colleague)
