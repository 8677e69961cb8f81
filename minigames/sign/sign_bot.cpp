// The bot's player of the signing: once a sheet has come to rest he takes the pen by its grip and
// writes. On the first sheet that is his own scrawl, a few loops along the line; on the others he
// goes over the faint guide the sheet shows. Nothing here can be lost, so he signs in both modes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/sign/sign_game.h"
#include "minigames/sign/sign_game_paper.h"
#include "minigames/sign/sign_game_pen.h"

namespace {

// How long the sheet and the pen must lie still before he writes.
constexpr double kSettle = 0.1;
// A hand writing a quick signature, in world units a second.
constexpr double kSpeedMin = 3.0;
constexpr double kSpeedMax = 4.5;
// How far his hand wanders from the guide he goes over (it counts within 0.35).
constexpr float kWobble = 0.04f;

bool Same(eng::Vec2 a, eng::Vec2 b) { return eng::Vec2::Distance(a, b) < 1e-4f; }

double Length(const std::vector<eng::Vec2>& path) {
    double sum = 0;
    for (size_t i = 1; i < path.size(); ++i) sum += eng::Vec2::Distance(path[i - 1], path[i]);
    return sum;
}

class SignBot : public AutoplayBotOf<SignGame> {
protected:
    void Play(SignGame& game, AutoplayMoves& m) override {
        SignGame_paper* sheet = game.CurrentPaper;
        SignGame_pen* pen = game.PenScript;
        if (!sheet || !pen) return;
        eng::Vec2 sheetAt = sheet->object()->Position().xy();
        eng::Vec2 tip = pen->object()->Position().xy();
        double now = m.Now();
        if (!Same(sheetAt, lastSheet) || !Same(tip, lastTip)) stillSince = now;
        lastSheet = sheetAt;
        lastTip = tip;
        // Only a sheet lying in the middle of the desk is there to be signed.
        if (now - stillSince < kSettle || std::abs(sheetAt.x) > 0.5f) return;

        std::vector<eng::Vec2> tipPath = Guide(sheet, tip, m);
        if (tipPath.empty()) tipPath = Scrawl(tip, m);
        // The finger holds the pen at its grip: the tip follows it at that distance.
        auto* box = pen->GetComponent<eng::BoxCollider2D>();
        eng::Vec2 grip = box ? pen->object()->TransformPoint(box->Offset) : tip;
        std::vector<eng::Vec2> finger{grip};
        for (eng::Vec2 p : tipPath) finger.push_back(p + (grip - tip));
        m.Drag(finger, Length(finger) / m.Random(kSpeedMin, kSpeedMax));
        // The sheet goes, or the stroke fades: either way he looks again once things are still.
        lastSheet = {1e6f, 1e6f};
    }

private:
    // The guide as the sheet shows it, a little unsteadily gone over from its end nearer the pen
    // (after a stroke that was rubbed out the pen lies elsewhere); empty on the first sheet.
    static std::vector<eng::Vec2> Guide(SignGame_paper* sheet, eng::Vec2 tip, AutoplayMoves& m) {
        std::vector<eng::Vec2> path;
        eng::Object* guide = sheet->MyGuideGO;
        auto* line = guide ? guide->GetComponent<eng::LineRenderer>() : nullptr;
        if (!line) return path;
        for (const eng::Vec3& p : line->points) {
            eng::Vec2 at = guide->TransformPoint(p.xy());
            path.push_back({at.x + float(m.Random(-kWobble, kWobble)), at.y + float(m.Random(-kWobble, kWobble))});
        }
        if (!path.empty() && eng::Vec2::Distance(tip, path.back()) < eng::Vec2::Distance(tip, path.front()))
            std::reverse(path.begin(), path.end());
        // A thinned guide may keep only a few corners: fill them in so the pen runs along it.
        return Densify(path, 0.1f);
    }

    // His signature from where the pen rests: loops running right along the line, then a tail.
    static std::vector<eng::Vec2> Scrawl(eng::Vec2 tip, AutoplayMoves& m) {
        // About 2.5 units long, the line being 3.2 and the pen resting near its left end.
        const int loops = int(m.Random(3, 5));
        const float pace = float(m.Random(2.2, 2.6) / (2 * std::numbers::pi * loops));  // how far right a turn carries
        const float curl = pace * float(m.Random(1.4, 1.8));                          // > pace: the stroke loops back
        const float height = float(m.Random(0.2, 0.3));
        std::vector<eng::Vec2> path;
        const double end = 2 * std::numbers::pi * loops;
        for (double th = 0.2; th <= end; th += 0.2)
            path.push_back({tip.x + pace * float(th) - curl * float(std::sin(th)), tip.y + height * float(1 - std::cos(th))});
        eng::Vec2 last = path.back();
        for (int i = 1; i <= 5; ++i) path.push_back({last.x + 0.08f * float(i), last.y - 0.015f * float(i)});
        return path;
    }

    static std::vector<eng::Vec2> Densify(const std::vector<eng::Vec2>& path, float step) {
        std::vector<eng::Vec2> out;
        for (size_t i = 0; i < path.size(); ++i) {
            if (i > 0) {
                eng::Vec2 a = path[i - 1], b = path[i];
                int n = int(eng::Vec2::Distance(a, b) / step);
                for (int k = 1; k < n; ++k) out.push_back(a + (b - a) * (float(k) / float(n)));
            }
            out.push_back(path[i]);
        }
        return out;
    }

    eng::Vec2 lastSheet{1e6f, 1e6f};
    eng::Vec2 lastTip{1e6f, 1e6f};
    double stillSince = 0;
};

const autoplay_hooks::BotRegistrar<SignGame, SignBot> kBot;

}  // namespace
