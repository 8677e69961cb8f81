// The bot's player of the stab: he puts a finger on the marker and keeps it there as the colleague
// sways about, leading it a little the way he sees it go, until the arm stabs; then he waits for the
// next marker to show. Where the marker dips below the screen's edge he waits at the edge for it.
// Nothing here can be lost, so he stabs in both modes.
#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/stab/stab_game.h"
#include "minigames/stab/stab_game_arm.h"

namespace {

// The world as the screen shows it, less a finger's margin.
constexpr float kHalfWidth = 5.625f / 2 - 0.15f;
constexpr float kHalfHeight = 5.0f - 0.15f;
// A marker this opaque is plainly there (it fades in to 0.8).
constexpr float kShown = 0.5f;
// Each glide of the finger after the marker, and how far ahead of it he aims.
constexpr double kGlide = 0.05;
constexpr double kLead = 0.35;
constexpr double kFingerSpeed = 14;  // world units a second
// Frames further apart than this are not one look.
constexpr double kWatchGap = 0.05;
// Where on the marker he aims (it counts within a unit).
constexpr double kScatter = 0.15;

eng::Vec2 OnScreen(eng::Vec2 p) {
    return {std::clamp(p.x, -kHalfWidth, kHalfWidth), std::clamp(p.y, -kHalfHeight, kHalfHeight)};
}

class StabBot : public AutoplayBotOf<StabGame> {
protected:
    void Play(StabGame& game, AutoplayMoves& m) override {
        StabGame_arm* arm = game.Arm;
        eng::Object* marker = arm ? arm->Target.Get() : nullptr;
        if (!marker) return;
        auto* look = marker->GetComponent<eng::SpriteRenderer>();
        // What he sees was drawn by the frame before: dated so, the marker's speed holds over uneven frames.
        double now = m.SeenAt();
        // He watches a few frames in a row to see where it heads and how it turns.
        if (!seen.empty() && now - seen.back().t > kWatchGap) seen.clear();
        seen.push_back({now, marker->Position().xy()});
        if (seen.size() > 3) seen.erase(seen.begin());
        if (!look || look->Alpha() < kShown || seen.size() < 3) return;  // mid-stab, or not yet seen moving

        const Seen &a = seen[0], &b = seen[1], &c = seen[2];
        eng::Vec2 v1 = (b.at - a.at) * float(1 / (b.t - a.t)), v2 = (c.at - b.at) * float(1 / (c.t - b.t));
        eng::Vec2 accel = (v2 - v1) * float(2 / (c.t - a.t));
        const float lead = float(kLead);
        eng::Vec2 ahead = c.at + v2 * lead + accel * (0.5f * lead * lead);
        eng::Vec2 aim = OnScreen(ahead + eng::Vec2{float(m.Random(-kScatter, kScatter)), float(m.Random(-kScatter, kScatter))});
        seen.clear();
        if (!m.FingerDown()) {
            m.Down(aim);
            finger = aim;
            return;
        }
        // As quick as a finger goes, no quicker.
        m.MoveTo(aim, std::max(kGlide, double(eng::Vec2::Distance(aim, finger)) / kFingerSpeed));
        finger = aim;
    }

private:
    struct Seen {
        double t;
        eng::Vec2 at;
    };
    std::vector<Seen> seen;
    eng::Vec2 finger{};  // where he last put it
};

const autoplay_hooks::BotRegistrar<StabGame, StabBot> kBot;

}  // namespace
