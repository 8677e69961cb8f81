// The bot's eater: a finger on the upper half of the hot dog, pushed straight down past the mouth
// at a calm pace. To lose he rams it down faster than a throat takes.
#include <cmath>

#include "game_flow/autoplay_hooks.h"
#include "minigames/eating/eating_game.h"
#include "minigames/eating/hotdog_2.h"

namespace {

// Half the choking pace and a little less: safe whatever the scatter.
constexpr double kCalmMin = 3.5, kCalmMax = 6.0;
// Well over the choking pace, still a quick human shove.
constexpr double kRamMin = 13.0, kRamMax = 14.5;
// How far above the hot dog's middle he takes hold: the finger stays on the screen at the end.
constexpr float kGripAbove = 0.8f;
// How far past the mouth he pushes, so the last frame surely gets there.
constexpr float kPastMouth = 0.35f;

class EatingBot : public AutoplayBotOf<EatingGame> {
protected:
    void Play(EatingGame& game, AutoplayMoves& m) override {
        Hotdog_2* dog = game.Hotdog;
        if (!dog) return;
        eng::Vec2 at = dog->object()->Position().xy();
        if (!rested) {
            rest = at.y;
            rested = true;
        }
        // Wait until it is back where it lies, ready to be taken.
        if (std::fabs(at.y - rest) > 0.01f) {
            m.Wait(0.1);
            return;
        }
        eng::Vec2 grip{at.x + float(m.Random(-0.15, 0.15)), at.y + kGripAbove + float(m.Random(-0.1, 0.1))};
        float distance = (at.y - Hotdog_2::kThroatY) + kPastMouth;
        double speed = m.Losing() ? m.Random(kRamMin, kRamMax) : m.Random(kCalmMin, kCalmMax);
        m.Down(grip);
        m.Wait(m.Random(0.1, 0.2));
        m.MoveTo({grip.x, grip.y - distance}, distance / speed);
        m.Wait(0.2);
        m.Up();
    }

private:
    float rest = 0;
    bool rested = false;
};

const autoplay_hooks::BotRegistrar<EatingGame, EatingBot> kBot;

}  // namespace
