// The autoplay bot of the cook. He tips the phone to roll the sausages and watches the face each
// one has against the pan: held still while a raw face browns, rolled on once it is brown, and the
// other way when a sausage is stuck at the rim. The two sausages that roll left and right go
// together, so he stops for a raw face of either, unless the other is about to burn through.
// Losing, he forgets the up-and-down one on each face until it is black all round.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/cook/cook_game.h"
#include "minigames/cook/cook_game_sausage.h"
#include "minigames/cook/cook_game_sausage_side.h"
#include "minigames/cook/cook_game_sausage_side_holder.h"

namespace {

constexpr int kRaw = 0;
constexpr int kBrown = 1;
constexpr int kBlack = 2;
constexpr double kStuck = 0.3;   // seconds without moving while tipped: against the rim
constexpr float kMoved = 1e-3f;  // world units a frame that count as rolling
constexpr double kTipTime = 0.15;

// What he sees of a sausage: its faces' colours, and which face its slide leans onto the pan.
struct Look {
    const CookGame_sausage_side* down = nullptr;  // null while it lies square
    int raw = 0;
    int black = 0;
};

Look LookAt(const CookGame_sausage& s) {
    Look l;
    const CookGame_sausage_sideHolder* sides = s.sideHolder;
    if (!sides || sides->SideOrder.size() < 3) return l;
    for (const CookGame_sausage_side* f : sides->SideOrder) {
        l.raw += f->fryLevel == kRaw;
        l.black += f->fryLevel == kBlack;
    }
    // The faces lie left to right; the slide leans one of the outer two onto the pan.
    float slide = sides->object()->localPosition.x;
    if (slide < 0) l.down = sides->SideOrder.front();
    if (slide > 0) l.down = sides->SideOrder.back();
    return l;
}

class CookBot : public AutoplayBotOf<CookGame> {
protected:
    void Play(CookGame& game, AutoplayMoves& m) override {
        if (axes[0].sausages.empty() && axes[1].sausages.empty())
            for (CookGame_sausage* s : game.Sausages)
                if (s) axes[s->Horisontal ? 0 : 1].sausages.push_back(s);
        double now = m.Now();
        float want[2];
        for (int a = 0; a < 2; ++a) want[a] = m.Losing() ? Careless(axes[a], a, now, m) : Watchful(axes[a], now, m);
        if (std::fabs(want[0] - tip[0]) < 1e-3f && std::fabs(want[1] - tip[1]) < 1e-3f) return;
        // The stillness that tells of the rim is timed from when the new tip has come.
        for (int a = 0; a < 2; ++a)
            if (want[a] != tip[a]) axes[a].movedAt = -1;
        tip[0] = want[0];
        tip[1] = want[1];
        float z = std::sqrt(std::max(0.0f, 1 - tip[0] * tip[0] - tip[1] * tip[1]));
        float g = eng::kStandardGravity;
        m.Tilt({tip[0] * g, tip[1] * g, -z * g}, kTipTime);
    }

private:
    struct Axis {
        std::vector<CookGame_sausage*> sausages;
        std::vector<eng::Vec2> last;
        float dir = -1;
        double movedAt = -1;
        float amount = 0.5f;
        std::vector<CookGame_sausage_side*> faces;  // as last seen, left to right
        bool detour = false;
    };

    // Tipped along the axis (a fraction of a full tip), or level.
    float Watchful(Axis& axis, double now, AutoplayMoves& m) {
        bool hold = false;
        bool danger = false;
        for (CookGame_sausage* s : axis.sausages) {
            Look l = LookAt(*s);
            if (l.down && l.down->fryLevel == kRaw) hold = true;
            // Two faces black and the third against the pan: one more and it is charcoal.
            if (l.down && l.down->fryLevel == kBrown && l.black == 2) danger = true;
        }
        if (hold && !danger) return Level(axis);
        return Roll(axis, now, m);
    }

    // Losing: he leaves the up-and-down sausage on each face until it is black, and the rest alone.
    // Once the face down is black he rolls it towards one that is not.
    float Careless(Axis& axis, int a, double now, AutoplayMoves& m) {
        if (a == 0 || axis.sausages.empty()) return Level(axis);
        const CookGame_sausage& s = *axis.sausages.front();
        Look l = LookAt(s);
        if (l.down && l.down->fryLevel != kBlack) return Level(axis);
        const auto& faces = s.sideHolder->SideOrder;
        if (faces.size() < 3) return Level(axis);
        bool turned = faces != axis.faces;
        axis.faces = faces;
        if (turned) axis.detour = false;
        if (!axis.detour) {
            if (faces.back()->fryLevel != kBlack) axis.dir = 1;
            else if (faces.front()->fryLevel != kBlack) axis.dir = -1;
        }
        float before = axis.dir;
        float tip = Roll(axis, now, m);
        // Against the rim that way: round the other way, face by face, until the faces turn.
        if (axis.dir != before) axis.detour = true;
        return tip;
    }

    float Level(Axis& axis) {
        axis.movedAt = -1;
        Remember(axis);
        return 0;
    }

    // Tipped the way it rolls; the other way once nothing has moved for a while.
    float Roll(Axis& axis, double now, AutoplayMoves& m) {
        bool moved = Remember(axis);
        if (axis.movedAt < 0 || moved) axis.movedAt = now;
        if (now - axis.movedAt > kStuck) {
            axis.dir = -axis.dir;
            axis.movedAt = now;
            axis.amount = float(m.Random(0.4, 0.6));
        }
        return axis.dir * axis.amount;
    }

    // Whether any sausage of the axis moved since the last look.
    static bool Remember(Axis& axis) {
        bool moved = false;
        axis.last.resize(axis.sausages.size());
        for (size_t i = 0; i < axis.sausages.size(); ++i) {
            eng::Vec2 p = axis.sausages[i]->object()->Position().xy();
            moved = moved || eng::Vec2::Distance(p, axis.last[i]) > kMoved;
            axis.last[i] = p;
        }
        return moved;
    }

    Axis axes[2];
    float tip[2] = {0, 0};
};

const autoplay_hooks::BotRegistrar<CookGame, CookBot> kBot;

}  // namespace
