// The bot at three in the morning: quick taps on the cat, a burst at a time, faster than the grip
// eases off, until it is full. To lose he taps weakly, now and then, and the cat tears free.
#include "game_flow/autoplay_hooks.h"
#include "minigames/catchoker/catchoker_game.h"

namespace {

constexpr int kBurst = 14;
// Seven or eight taps a second: the grip gains on its easing off.
constexpr double kQuickMin = 0.11, kQuickMax = 0.15;
// Two taps a second: it slips back faster than they add.
constexpr double kFeebleMin = 0.45, kFeebleMax = 0.6;
constexpr float kScatter = 0.6f;

class CatchokerBot : public AutoplayBotOf<CatChokerGame> {
protected:
    void Play(CatChokerGame& game, AutoplayMoves& m) override {
        // On the cat, where his hand is; it shakes in the grip.
        eng::Vec2 at = game.Container ? game.Container->Position().xy() : eng::Vec2{};
        for (int i = 0; i < kBurst; ++i) {
            eng::Vec2 p{at.x + float(m.Random(-kScatter, kScatter)), at.y + float(m.Random(-kScatter, kScatter))};
            m.Tap(p, m.Losing() ? m.Random(kFeebleMin, kFeebleMax) : m.Random(kQuickMin, kQuickMax));
        }
    }
};

const autoplay_hooks::BotRegistrar<CatChokerGame, CatchokerBot> kBot;

}  // namespace
