// The bot's player of the blinds: he taps the cord to open them while the colleague types, and
// shuts them the moment the colleague's hands stop (he is about to look up) or his eyes come up;
// once the colleague types again he opens them again. When the colleague has turned into a roach
// there is nothing left to fear and the blinds stay open. Playing to lose, he opens them and
// forgets to shut them when the colleague looks up.
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/spy/spy_game.h"
#include "minigames/spy/spy_game_blind_controller.h"
#include "minigames/spy/spy_game_blind_holder.h"
#include "minigames/spy/spy_game_colleague.h"

namespace {

// Consecutive looks a frame apart, no further.
constexpr double kFreshLook = 0.05;
// Hands that have not moved over this many looks have stopped.
constexpr int kStillLooks = 3;
// A slat this flat is open, this tall shut; in between the blinds swing.
constexpr float kOpenSlat = 0.2f, kShutSlat = 0.98f;
constexpr float kScatter = 0.15f;

class SpyBot : public AutoplayBotOf<SpyGame> {
    float lastArms = 0;
    double lastLook = -1;
    int stillLooks = 0;
    int movingLooks = 0;

    void Play(SpyGame& game, AutoplayMoves& m) override {
        SpyGame_colleague* colleague = game.Colleague;
        SpyGame_blindHolder* blinds = game.BlindHolder;
        if (!colleague || !blinds || !game.BlindController || !colleague->leftArm || blinds->blindList.empty()) return;
        WatchHands(*colleague, m.Now());
        eng::Object* slat = blinds->blindList.front();
        if (!slat) return;
        float height = slat->localScale.y;
        bool open = height < kOpenSlat, shut = height > kShutSlat;
        bool roach = colleague->Bug && colleague->myRenderer && colleague->myRenderer->sprite == colleague->Bug;
        bool typing = movingLooks >= 2;
        bool stopped = stillLooks >= kStillLooks;
        if (shut && (roach || typing) && !EyesUp(*colleague)) TapCord(game, m);
        else if (open && !roach && !m.Losing() && (stopped || EyesUp(*colleague))) TapCord(game, m);
    }

    // Whether his hands moved between this look and the last.
    void WatchHands(const SpyGame_colleague& colleague, double now) {
        float arms = colleague.leftArm->localRotation + (colleague.rightArm ? colleague.rightArm->localRotation : 0);
        bool fresh = lastLook >= 0 && now - lastLook <= kFreshLook && now > lastLook;
        if (!fresh) {
            stillLooks = movingLooks = 0;
        } else if (arms != lastArms) {
            ++movingLooks;
            stillLooks = 0;
        } else {
            ++stillLooks;
            movingLooks = 0;
        }
        lastArms = arms;
        lastLook = now;
    }

    // His pupils nearer looking out than at his work.
    static bool EyesUp(const SpyGame_colleague& colleague) {
        if (!colleague.Eyes || !colleague.Eyes->ActiveInHierarchy()) return false;
        float y = colleague.Eyes->Position().y;
        return std::fabs(y - colleague.eyeLookPos.y) < std::fabs(y - colleague.eyeWorkPos.y);
    }

    // A tap in the middle of the cord's pull.
    void TapCord(SpyGame& game, AutoplayMoves& m) {
        eng::Object* cord = game.BlindController->object();
        auto* box = cord->GetComponent<eng::BoxCollider2D>();
        eng::Vec2 middle = box ? cord->TransformPoint(box->Offset) : cord->Position().xy();
        m.Tap(middle + eng::Vec2{float(m.Random(-kScatter, kScatter)), float(m.Random(-2 * kScatter, 2 * kScatter))}, 0.1);
        stillLooks = movingLooks = 0;  // he looks again after the tap
    }
};

const autoplay_hooks::BotRegistrar<SpyGame, SpyBot> kBot;

}  // namespace
