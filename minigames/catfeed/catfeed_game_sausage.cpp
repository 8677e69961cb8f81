/*
 * Carries one sausage from release to destruction as a chain of tweens, each starting the next
 * step when it completes: Peek, Go, CheckDistance, then GetSwallowed or Miss. If play ends before
 * it is judged, Withdraw replaces the rest of the chain. It tells CatFeedGame of its landing
 * through SausageDone and of a catch through RecieveScore.
 */
#include "minigames/catfeed/catfeed_game_sausage.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/catfeed/catfeed_game.h"
#include "minigames/catfeed/catfeed_game_cat.h"

namespace {
constexpr float kPeekY = 4, kPeekTime = 0.25f;
constexpr float kFallTime = 0.4f;
constexpr float kGoneY = -9;
constexpr float kHiddenY = 6.5f, kWithdrawTime = 0.3f;  // wholly above the screen
constexpr float kIntoMouth = 0.08f, kSwallowTime = 0.75f, kMissTime = 0.35f;
constexpr int kInFrontOrder = 4;
}  // namespace

void CatFeedGame_sausage::OnEnable() {
    // A second activation must not take it through the chain again.
    if (released) return;
    released = true;
    myRenderer = GetComponent<eng::SpriteRenderer>();
    myAudio = GetComponent<eng::AudioSource>();
    if (CatFeedGame* game = CatFeedGame::Instance) {
        auto& list = game->SpawnedSausages;
        // ActivateSausage releases whatever is at the front of this list, so a sausage that stayed
        // on it would be picked again instead of the next one.
        list.erase(std::remove_if(list.begin(), list.end(), [this](const eng::Ref<eng::Object>& o) { return o.Is(object()); }),
                   list.end());
    }
    Peek();
}

void CatFeedGame_sausage::Peek() {
    PlaySound();
    eng::tw::MoveY(object(), kPeekY, kPeekTime)
        .SetEase(eng::tw::Ease::InOutSine)
        .SetLoops(2, eng::tw::LoopType::Yoyo)
        .OnComplete([this] { Go(); });
}

void CatFeedGame_sausage::PlaySound() {
    if (!myAudio) return;
    myAudio->Pitch = PeekPitch(object()->Position().x);
    myAudio->PlayOneShot(SausageEnter);
}

// Play is over: whatever still hangs or falls goes back up out of sight instead of landing.
bool CatFeedGame_sausage::PlayOver() const {
    CatFeedGame* game = CatFeedGame::Instance;
    return !game || !game->GameRunning;
}

void CatFeedGame_sausage::Go() {
    if (PlayOver()) {
        Withdraw();
        return;
    }
    eng::tw::MoveY(object(), kMouthY, kFallTime).SetEase(eng::tw::Ease::InSine).OnComplete([this] { CheckDistance(); });
}

void CatFeedGame_sausage::CheckDistance() {
    CatFeedGame* game = CatFeedGame::Instance;
    CatFeedGame_cat* cat = game ? game->Cat.Get() : nullptr;
    // Counted off before the verdict, whether caught, missed or too late: ActivateSausage holds
    // back the final loss until inFlight is zero.
    if (game) game->SausageDone();
    if (PlayOver()) {
        Withdraw();
        return;
    }
    // Set before the catch is scored, because RecieveScore may end play and Update would then pull
    // the winning sausage back up.
    judged = true;
    // With the cat at 1.0, a sausage at 1.25 is caught and one at 1.35 is missed; without a cat it
    // is a miss.
    if (cat && std::fabs(object()->Position().x - cat->object()->Position().x) < kMouthReach) {
        object()->SetParent(cat->object(), true);
        GetSwallowed();
    } else {
        Miss();
    }
}

void CatFeedGame_sausage::GetSwallowed() {
    // Local x 0 is the cat's middle only because CheckDistance has already made the cat its
    // parent; it also follows the cat on the way down.
    eng::tw::LocalMoveX(object(), 0, kIntoMouth);
    eng::tw::MoveY(object(), kGoneY, kSwallowTime).OnComplete([this] { DestroyMe(); });
    if (CatFeedGame::Instance) CatFeedGame::Instance->RecieveScore();
}

void CatFeedGame_sausage::Miss() {
    if (myRenderer) myRenderer->sortingOrder = kInFrontOrder;
    eng::tw::MoveY(object(), kGoneY, kMissTime).SetEase(eng::tw::Ease::OutSine).OnComplete([this] { DestroyMe(); });
}

void CatFeedGame_sausage::Update() {
    // The frame play ends, one still on its way takes it back at once; a caught or missed one
    // goes its way.
    if (released && !judged && !withdrawing && PlayOver()) Withdraw();
}

void CatFeedGame_sausage::Withdraw() {
    // Keeps Update from calling this again each frame and restarting the tween.
    withdrawing = true;
    eng::tw::KillAll(object());
    eng::tw::MoveY(object(), kHiddenY, kWithdrawTime).SetEase(eng::tw::Ease::InSine).OnComplete([this] { DestroyMe(); });
}

void CatFeedGame_sausage::DestroyMe() { object()->Destroy(); }

ENG_REGISTER_COMPONENT(CatFeedGame_sausage)
