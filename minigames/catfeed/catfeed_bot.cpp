// The bot feeding the cat: a finger stays on the cat and slides it under the sausage that will land
// next. Once that one is nearly in the mouth he already turns to the one peeking after it. To lose
// he keeps the cat well away from where each sausage hangs.
#include <algorithm>
#include <cmath>

#include "game_flow/autoplay_hooks.h"
#include "minigames/catfeed/catfeed_game.h"
#include "minigames/catfeed/catfeed_game_cat.h"
#include "minigames/catfeed/catfeed_game_sausage.h"

namespace {

// A falling sausage below this lands in less than the quickest reaction: it is the cat's already.
constexpr float kCommitted = 1.8f;
constexpr float kGripBelow = 0.3f;   // the finger a little below the cat's middle
constexpr float kUnder = 0.1f;       // close enough under it
constexpr double kSpeed = 14;        // the finger's pace sliding the cat, units per second
constexpr double kShortest = 0.08;
constexpr float kAway = 2.0f;        // how far from a sausage the losing cat sits

class CatfeedBot : public AutoplayBotOf<CatFeedGame> {
protected:
    void Play(CatFeedGame& game, AutoplayMoves& m) override {
        CatFeedGame_cat* cat = game.Cat;
        if (!cat) return;
        eng::Vec2 catAt = cat->object()->Position().xy();
        if (!m.FingerDown()) {
            finger = catAt + eng::Vec2{float(m.Random(-0.3, 0.3)), -kGripBelow};
            fingerOffset = finger.x - catAt.x;
            m.Down(finger);
            return;
        }
        const eng::Object* next = Next(game);
        if (!next) return;
        float x = next->Position().x;
        if (m.Losing()) x = x + (x > 0 ? -kAway : kAway);
        x = eng::Clamp(x, -CatFeedGame_cat::kReach, CatFeedGame_cat::kReach);
        // His finger is on its way there already: the cat follows.
        if (std::fabs(finger.x - fingerOffset - x) < kUnder) return;
        float to = x + fingerOffset;
        double seconds = std::max(kShortest, std::fabs(to - finger.x) / kSpeed);
        finger.x = to;
        m.MoveTo(finger, seconds);
    }

private:
    // Of the sausages in the air and not yet the cat's, the one to land first.
    static const eng::Object* Next(CatFeedGame& game) {
        const eng::Object* best = nullptr;
        for (auto& owned : game.object()->Children()) {
            eng::Object* child = owned.get();
            // A sausage waiting its turn is out of sight (inactive); a caught one is the cat's.
            if (!child->GetComponent<CatFeedGame_sausage>() || !child->ActiveInHierarchy()) continue;
            float y = child->Position().y;
            if (y < kCommitted) continue;
            if (!best || y < best->Position().y) best = child;
        }
        return best;
    }

    eng::Vec2 finger;
    float fingerOffset = 0;
};

const autoplay_hooks::BotRegistrar<CatFeedGame, CatfeedBot> kBot;

}  // namespace
