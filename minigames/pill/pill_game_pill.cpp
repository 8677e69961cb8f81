/*
 * Carries a pill from the bottle to its end through a chain of tweens. Shoot starts the rise,
 * whose completion calls CheckHit; that picks Score, BounceOff or MissHead, and the last tween of
 * each destroys the pill. The bottle's list and the game's PillsInFlight are updated on the way,
 * because the game reads both to tell when nothing is left to hope for.
 */
#include "minigames/pill/pill_game_pill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/pill/pill_game.h"
#include "minigames/pill/pill_game_head.h"
#include "minigames/pill/pill_game_mouth.h"
#include "minigames/pill/pill_game_pill_holder.h"

namespace {
constexpr float kSwallowY = 2.5f;
constexpr float kShrunk = 0.25f;
constexpr int kBehindHeadOrder = -1;
}  // namespace

void PillGame_pill::Awake() { myRenderer = GetComponent<eng::SpriteRenderer>(); }

void PillGame_pill::Shoot() {
    PillGame* game = PillGame::Instance;
    if (!game) return;
    if (game->PillHolder) {
        auto& pills = game->PillHolder->AvailablePills;
        std::erase_if(pills, [this](const eng::Ref<PillGame_pill>& p) { return p.Is(this); });
    }
    object()->SetParent(game->object(), true);
    // Raised in the same call that takes the pill off the bottle's list, so the last pill is still
    // counted somewhere until it is judged.
    game->PillsInFlight += 1;
    auto& rnd = engine().random;
    // The spin lasts 0.3 + 0.25 = 0.55 seconds, through the rise and on through a swallow.
    eng::tw::Rotate(object(), rnd.Range(90.0f, 540.0f), initSpeed + scoreSpeed);
    eng::tw::MoveY(object(), yToCheck, initSpeed).SetEase(eng::tw::Ease::OutSine).OnComplete([this] { CheckHit(); });
}

void PillGame_pill::CheckHit() {
    PillGame* game = PillGame::Instance;
    if (game && game->PillsInFlight > 0) game->PillsInFlight -= 1;
    PillGame_mouth* mouth = game && game->Head ? game->Head->Mouth : nullptr;
    if (!mouth) {
        MissHead();
        return;
    }
    float pillX = object()->Position().x;
    float mouthX = mouth->object()->Position().x;
    float d = std::fabs(pillX - mouthX);
    bounceLeft = pillX < mouthX;
    // With the mouth at x 0, a pill at 1 is eaten if the mouth is open and bounces if not; at 2 it
    // bounces either way, and at 4 it misses.
    if (d <= kMouthReach) {
        if (game->MouthOpen) Score();
        else BounceOff();
    } else if (d <= kFaceReach) {
        BounceOff();
    } else {
        MissHead();
    }
}

void PillGame_pill::SendBehindHead() {
    if (myRenderer) myRenderer->sortingOrder = kBehindHeadOrder;
}

void PillGame_pill::Score() {
    SendBehindHead();
    eng::tw::MoveY(object(), kSwallowY, scoreSpeed).SetEase(eng::tw::Ease::InSine);
    eng::tw::Scale(object(), eng::Vec2(kShrunk, kShrunk), scoreSpeed).OnComplete([this] { RemoveMe(); });
    if (PillGame::Instance) PillGame::Instance->RecieveScore();
}

void PillGame_pill::BounceOff() {
    // The spin from Shoot still has 0.25 seconds to run and would compete with the new one.
    eng::tw::KillAll(object());
    eng::Vec3 p = object()->Position();
    float c = bounceLeft ? p.x - 1 : p.x + 1;
    auto& rnd = engine().random;
    eng::tw::Scale(object(), eng::Vec2(1, 1), bounceSpeed).SetEase(eng::tw::Ease::InSine);
    eng::tw::Rotate(object(), rnd.Range(180.0f, 540.0f), bounceSpeed);
    // From (1, 3.25) with the mouth at x 0, c is 2 and the path ends at (2, -6.75).
    eng::tw::Path(object(), {p, {c, p.y + 1, p.z}, {c, p.y - 2, p.z}, {c, p.y - 10, p.z}}, bounceSpeed)
        .SetEase(eng::tw::Ease::InSine)
        .OnComplete([this] { RemoveMe(); });
}

void PillGame_pill::MissHead() {
    SendBehindHead();
    eng::tw::MoveY(object(), 0, missSpeed).SetEase(eng::tw::Ease::InSine);
    eng::tw::Scale(object(), eng::Vec2(kShrunk, kShrunk), missSpeed).OnComplete([this] { RemoveMe(); });
}

void PillGame_pill::RemoveMe() { object()->Destroy(); }

ENG_REGISTER_COMPONENT(PillGame_pill)
