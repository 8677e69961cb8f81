/*
 * Runs the house front from setup to the death of a target. Reset must go in its order: the
 * curtains found set how many windows can be drawn, and the drawn indexes decide what is spawned
 * behind each curtain. StartOpening then sets the curtains going, each alternating Open and Close
 * by itself. A target's Die stops its curtain, plays the death frames and reports a score or a
 * lost game to SniperGame.
 */
#include "minigames/sniper/sniper_game_windows.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/sniper/sniper_game.h"

namespace {
constexpr float kCurtainWaitMin = 0.6f, kCurtainWaitMax = 3;
constexpr float kCurtainMove = 0.5f;
constexpr float kTargetZ = -1;
}  // namespace

// --- curtains ---

void SniperGame_Curtain::Awake() {
    closedPos = object()->localPosition.y;
    openedPos = closedPos + kOpening;
}

// Open and Close start each other when their moves finish, so one call keeps a curtain going. Stop
// is read only after the wait: a move already under way finishes, and the curtain rests where that
// leaves it.
eng::Routine SniperGame_Curtain::Open() {
    co_await eng::WaitSeconds(engine().random.Range(kCurtainWaitMin, kCurtainWaitMax));
    if (Stop) {
        co_await eng::NextFrame();
        co_return;
    }
    eng::tw::LocalMoveY(object(), openedPos, kCurtainMove).SetEase(eng::tw::Ease::OutBack).OnComplete([this] {
        StartRoutine(Close());
    });
}

eng::Routine SniperGame_Curtain::Close() {
    co_await eng::WaitSeconds(engine().random.Range(kCurtainWaitMin, kCurtainWaitMax));
    if (Stop) {
        co_await eng::NextFrame();
        co_return;
    }
    eng::tw::LocalMoveY(object(), closedPos, kCurtainMove).SetEase(eng::tw::Ease::OutSine).OnComplete([this] {
        StartRoutine(Open());
    });
}

// --- the house front ---

void SniperGame_WindowHolder::Reset() {
    GetCurtains();
    GetTargetIndexes();
    SpawnTargets();
}

void SniperGame_WindowHolder::GetCurtains() {
    Curtains.clear();
    if (object()->ChildCount() < 1) return;
    // Child order gives each window its index, which TargetIndex refers to.
    for (auto& child : object()->Child(0)->Children())
        if (auto* c = child->GetComponent<SniperGame_Curtain>()) Curtains.push_back(c);
}

void SniperGame_WindowHolder::GetTargetIndexes() {
    TargetIndex.clear();
    SniperGame* game = SniperGame::Instance;
    int want = game ? game->KillTarget : 0;
    // The last window never holds one, so at most all the others can.
    int places = int(Curtains.size()) - 1;
    // The indexes must all differ, so wanting more than there are places would keep the loop below
    // drawing forever. With 8 curtains at most 7 are drawn; with none, places is -1 and the count
    // becomes 0.
    if (want > places) {
        eng::LogError("SniperGame: KillTarget " + std::to_string(want) + " needs more than " +
                      std::to_string(places + 1) + " windows");
        want = std::max(places, 0);
    }
    auto& rnd = engine().random;
    while (int(TargetIndex.size()) < want) {
        int i = rnd.Range(0, places);
        if (std::find(TargetIndex.begin(), TargetIndex.end(), i) == TargetIndex.end()) TargetIndex.push_back(i);
    }
}

void SniperGame_WindowHolder::SpawnTargets() {
    // The targets of an earlier round go first, so a repeated Reset doesn't stack two at a window.
    for (SniperGame_WindowTarget* t : Targets)
        if (t) t->object()->Destroy();
    Targets.clear();
    SniperGame* game = SniperGame::Instance;
    if (!game || object()->ChildCount() < 2) return;
    size_t people = 0;
    // The turn advances only when a person is asked for, so bug windows use up nobody: two Humans
    // come as first, second, first.
    auto person = [&]() -> const std::shared_ptr<eng::Template>& {
        return Humans.empty() ? Human : Humans[people++ % Humans.size()];
    };
    eng::Object* parent = object()->Child(1);
    for (size_t i = 0; i < Curtains.size(); ++i) {
        bool target = std::find(TargetIndex.begin(), TargetIndex.end(), int(i)) != TargetIndex.end();
        // Drawn windows get the kind to shoot, the others the opposite: when killing bugs, a drawn
        // window holds a bug and the rest people; when killing people, it is the reverse.
        const auto& kind = target == game->KillingBugs ? Bug : person();
        if (!kind || !Curtains[i]) continue;
        eng::Vec2 at = Curtains[i]->object()->Position().xy();
        eng::Object* o = kind->Instantiate(eng::Vec3(at, kTargetZ), parent);
        Targets.push_back(o->GetComponent<SniperGame_WindowTarget>());
    }
}

void SniperGame_WindowHolder::StartOpening() {
    // Each routine runs on its own curtain and draws its own waits, so the windows drift out of
    // step.
    for (SniperGame_Curtain* c : Curtains)
        if (c) c->StartRoutine(c->Open());
}

// --- targets ---

void SniperGame_WindowTarget::Awake() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myCollider = GetComponent<eng::Collider2D>();
    // About half of them are mirrored, for variety.
    object()->localScale = {engine().random.Range(0.0f, 100.0f) > 50 ? 1.0f : -1.0f, 1};
}

void SniperGame_WindowTarget::Die() {
    SniperGame* game = SniperGame::Instance;
    if (!game || !game->WindowHolder) return;
    auto& targets = game->WindowHolder->Targets;
    auto it = std::find_if(targets.begin(), targets.end(), [&](auto& t) { return t.Is(this); });
    size_t i = size_t(it - targets.begin());
    if (i < game->WindowHolder->Curtains.size())
        if (SniperGame_Curtain* c = game->WindowHolder->Curtains[i]) c->Stop = true;
    // With the collider off, a further shot can't strike the target and count twice while its
    // death frames play.
    if (myCollider) myCollider->SetEnabled(false);
    StartRoutine(PlayDeathAnim());
    // Equal flags mean the right kind was shot, bug or person; a mismatch loses the game.
    if (ImABug == game->KillingBugs) game->RecieveScore();
    else game->EndGame(false);
}

// Eight frames would take 0.6 s. The last one stays on show, as nothing here removes the object.
eng::Routine SniperGame_WindowTarget::PlayDeathAnim() {
    for (auto& frame : DeathAnim) {
        if (myRenderer) myRenderer->sprite = frame;
        co_await eng::WaitSeconds(kFrame);
    }
}

// --- splash ---

void SniperGame_Splatter::Awake() {
    myAnimatior = GetComponent<eng::Animator>();
}

void SniperGame_Splatter::Update() {
    if (myAnimatior && myAnimatior->CurrentStateName() == "Done") object()->Destroy();
}

void SniperGame_Killable::Die() {
    // Scores whatever the kind, with no check against KillingBugs.
    if (SniperGame* game = SniperGame::Instance) game->RecieveScore();
    object()->Destroy();
}

ENG_REGISTER_COMPONENT(SniperGame_Curtain)
ENG_REGISTER_COMPONENT(SniperGame_WindowHolder)
ENG_REGISTER_COMPONENT(SniperGame_WindowTarget)
ENG_REGISTER_COMPONENT(SniperGame_Splatter)
ENG_REGISTER_COMPONENT(SniperGame_Killable)
