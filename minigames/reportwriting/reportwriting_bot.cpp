// The report's player: he presses the key in the yellow ring once it has settled, and waits for it
// to jump on before he looks for it again. Bugs on the keys do not put him off (presses go through
// them). To lose he types a few keys right, then hits the keys beside the ring until the typos
// pile up (or the bar runs out first).
#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/reportwriting/report_writing_game.h"
#include "minigames/reportwriting/report_writing_game_keyboard.h"
#include "minigames/reportwriting/report_writing_game_press_guide.h"

namespace {

using eng::Vec2;

constexpr float kShown = 0.79f;     // the ring's alpha once it has popped up on its key
constexpr float kScatter = 0.15f;   // within the ring (radius 0.45)
constexpr float kWide = 1.0f;       // a typo lands at least this far from the ring
constexpr double kGiveUp = 0.6;     // a ring that never left: the press did not take, try again

class ReportWritingBot : public AutoplayBotOf<ReportWritingGame> {
protected:
    void Play(ReportWritingGame& game, AutoplayMoves& m) override {
        if (!game.PressGuide || !game.Keyboard) return;
        eng::Object* ring = game.PressGuide->object();
        auto* look = ring->GetComponent<eng::SpriteRenderer>();
        bool shown = !look || look->Alpha() >= kShown;
        if (!shown) {
            waitingForJump = false;
            return;
        }
        if (waitingForJump && m.Now() - pressedAt < kGiveUp) return;
        if (firstRight < 0) firstRight = int(m.Random(2, 6));

        Vec2 at = ring->Position().xy();
        Vec2 tap = at + Vec2{float(m.Random(-kScatter, kScatter)), float(m.Random(-kScatter, kScatter))};
        if (m.Losing() && pressed >= firstRight) tap = Beside(game, at, m);
        m.Tap(tap, 0.05);
        ++pressed;
        pressedAt = m.Now();
        waitingForJump = true;
    }

private:
    // A key of the keyboard well away from the ring.
    static Vec2 Beside(ReportWritingGame& game, Vec2 ring, AutoplayMoves& m) {
        eng::Object* keys = game.Keyboard->object();
        Vec2 c = keys->Position().xy();
        Vec2 half{2.5f, 1.1f};
        if (auto* box = keys->GetComponent<eng::BoxCollider2D>()) half = box->Size * 0.5f - Vec2{0.25f, 0.25f};
        Vec2 p = ring;
        for (int i = 0; i < 20 && Vec2::Distance(p, ring) < kWide; ++i)
            p = c + Vec2{float(m.Random(-half.x, half.x)), float(m.Random(-half.y, half.y))};
        if (Vec2::Distance(p, ring) < kWide) p = {ring.x > c.x ? c.x - half.x : c.x + half.x, c.y - half.y};
        return p;
    }

    int pressed = 0;
    int firstRight = -1;
    double pressedAt = 0;
    bool waitingForJump = false;
};

const autoplay_hooks::BotRegistrar<ReportWritingGame, ReportWritingBot> kBot;

}  // namespace
