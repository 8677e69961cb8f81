// The bot's player of the sniper. He aims by turning the phone (the gyroscope), a little at a time,
// looking again each time the view has come to rest, and fires by tapping the row of bullets.
//   The windows: he sees only what the scope shows, so he works over the house front a stop at a
//   time, waiting at each until the curtains in sight have opened once, and remembers what sat
//   behind them. A window that showed the kind he is after he aims at square and fires into when
//   its curtain is up. Playing to lose, he shoots the first one of the wrong kind he sees.
//   The police: he aims at the street in front of the car where they walk and fires as one walks
//   into the crosshair. Nothing there can be lost, so he plays it to win in both modes.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/sniper/police_game.h"
#include "minigames/sniper/sniper_game.h"
#include "minigames/sniper/sniper_game_bullet_holder.h"
#include "minigames/sniper/sniper_game_container.h"
#include "minigames/sniper/sniper_game_gun.h"
#include "minigames/sniper/sniper_game_windows.h"

namespace {

// What the scope shows: a disc of 2.7 around the crosshair. A target (1 x 1.1) whose middle lies
// this near is seen whole; stops are planned a little nearer, for the aim's slack.
constexpr float kSight = 2.15f;
constexpr float kPlan = 2.05f;
// The view has come to rest when it moves less than this a frame, for kRest seconds.
constexpr float kStill = 0.002f;
constexpr double kRest = 0.1;
// Aimed well enough to fire at a window (its target is 1 x 1.1), to look from a stop.
constexpr float kOnTarget = 0.12f;
constexpr float kOnStop = 0.1f;
// Where on the target he means to put the crosshair.
constexpr double kScatter = 0.08;
// A turn of the phone moves the view this much a second per radian a second: half of the rate a
// physics step, fifty steps a second.
constexpr float kViewPerTurn = 25;
// A curtain up this far shows what is behind it (it rises 1.1).
constexpr float kCurtainUp = 0.8f;
// A stop where nothing opens for this long is given up.
constexpr double kStopPatience = 8;
// He reacts to what he sees after this long on average (the bot's delay is 0.15-0.3 s).
constexpr double kMeanReaction = 0.225;
// The street in front of the car, from the car, where every lane's walk passes.
constexpr eng::Vec2 kAmbushFromCar{5.0f, -1.06f};

enum class Kind { Unseen, Bug, Human, Gone };

// What a target's picture shows.
Kind Looks(const eng::SpriteRenderer* r) {
    if (!r || !r->sprite) return Kind::Gone;
    const std::string& name = r->sprite->Name();
    if (name.find("dead") != std::string::npos || name.find("gone") != std::string::npos) return Kind::Gone;
    if (name.find("bug") != std::string::npos) return Kind::Bug;
    if (name.find("human") != std::string::npos) return Kind::Human;
    return Kind::Gone;
}

class SniperBot : public AutoplayBotOf<SniperGame> {
protected:
    void Play(SniperGame& game, AutoplayMoves& m) override {
        if (!game.Gun || !game.Gun->Crosshair || !game.Container || !game.Gun->bulletHolder) return;
        eng::Object* view = game.Container->object();
        crosshair = game.Gun->Crosshair->Position().xy();
        double now = m.Now();
        eng::Vec2 at = view->Position().xy();
        if (!seenView || eng::Vec2::Distance(at, lastView) > kStill || now - lastLook > 0.05) restSince = now;
        seenView = true;
        lastView = at;
        lastLook = now;
        if (game.PartII) PlayPolice(game, m);
        else PlayWindows(game, m);
    }

private:
    bool AtRest(AutoplayMoves& m) const { return m.Now() - restSince >= kRest; }

    // One correction of the aim: true when `goal` (a world point) already lies under the crosshair.
    bool Aim(eng::Vec2 goal, float within, AutoplayMoves& m) {
        eng::Vec2 e = crosshair - goal;
        float d = e.Length();
        if (d <= within) return true;
        double seconds = std::clamp(double(d) / 5, 0.25, 0.8);
        // A hand over- or undershoots a little; he looks again once the view rests.
        float k = float(m.Random(0.9, 1.1) / (kViewPerTurn * seconds));
        m.Rotate({-e.y * k, e.x * k, 0}, seconds);
        return false;
    }

    bool Loaded(SniperGame& game) const {
        SniperGame_BulletHolder* row = game.Gun->bulletHolder;
        for (const auto& icon : row->Bullets)
            if (icon && icon->sprite == row->BulletOrg) return true;
        return false;
    }

    void Fire(SniperGame& game, AutoplayMoves& m, double after = 0) {
        eng::Vec2 row = game.Gun->bulletHolder->object()->Position().xy();
        if (after > 0) m.Wait(after);
        m.Tap(row + eng::Vec2{float(m.Random(-0.6, 0.6)), float(m.Random(-0.2, 0.2))});
        // He sees what the shot did before he moves on.
        m.Wait(0.35);
    }

    // --- the windows ---

    struct Window {
        eng::Ref<SniperGame_WindowTarget> target;
        eng::Ref<SniperGame_Curtain> curtain;
        Kind seen = Kind::Unseen;
    };

    void Survey(SniperGame& game) {
        SniperGame_WindowHolder* house = game.WindowHolder;
        if (!house || !windows.empty()) return;
        for (size_t i = 0; i < house->Targets.size() && i < house->Curtains.size(); ++i)
            windows.push_back({house->Targets[i], house->Curtains[i]});
        // The stops: from the middle of a block of windows the scope shows all four at once. Each
        // next stop is the place that shows the most windows no stop shows yet.
        std::vector<eng::Vec2> spots;
        eng::Object* view = game.Container->object();
        for (auto& w : windows)
            if (w.target) spots.push_back(view->InverseTransformPoint(w.target->object()->Position().xy()));
        std::vector<eng::Vec2> places = spots;
        for (size_t i = 0; i < spots.size(); ++i)
            for (size_t j = i + 1; j < spots.size(); ++j) places.push_back((spots[i] + spots[j]) * 0.5f);
        std::vector<bool> covered(spots.size(), false);
        for (;;) {
            size_t best = 0, most = 0;
            for (size_t p = 0; p < places.size(); ++p) {
                size_t n = 0;
                for (size_t i = 0; i < spots.size(); ++i)
                    if (!covered[i] && eng::Vec2::Distance(spots[i], places[p]) < kPlan) ++n;
                if (n > most) {
                    most = n;
                    best = p;
                }
            }
            if (most == 0) break;
            stops.push_back(places[best]);
            for (size_t i = 0; i < spots.size(); ++i)
                if (eng::Vec2::Distance(spots[i], places[best]) < kPlan) covered[i] = true;
        }
    }

    bool Open(const Window& w) const {
        if (!w.target || !w.curtain) return false;
        return w.curtain->object()->Position().y - w.target->object()->Position().y > kCurtainUp;
    }

    bool InSight(const Window& w) const {
        return w.target && eng::Vec2::Distance(w.target->object()->Position().xy(), crosshair) < kSight;
    }

    void PlayWindows(SniperGame& game, AutoplayMoves& m) {
        Survey(game);
        if (windows.empty()) return;
        // Which kind to shoot the intro told him.
        const Kind wanted = game.KillingBugs ? Kind::Bug : Kind::Human;
        const Kind other = game.KillingBugs ? Kind::Human : Kind::Bug;
        // What the scope shows now.
        for (auto& w : windows) {
            if (!w.target) continue;
            Kind looks = Looks(w.target->myRenderer);
            if (looks == Kind::Gone) w.seen = Kind::Gone;
            else if (w.seen == Kind::Unseen && InSight(w) && Open(w)) w.seen = looks;
        }
        if (!AtRest(m)) return;

        // A window he knows holds the one to shoot (to lose: any of the wrong kind).
        const Kind shoot = m.Losing() ? other : wanted;
        Window* mark = nullptr;
        for (auto& w : windows) {
            if (w.seen != shoot || !w.target) continue;
            float d = eng::Vec2::Distance(w.target->object()->Position().xy(), crosshair);
            if (!mark || d < eng::Vec2::Distance(mark->target->object()->Position().xy(), crosshair)) mark = &w;
        }
        if (mark) {
            if (!mark->target.Is(aimedAt)) {
                aimedAt = mark->target.Get();
                aimOffset = {float(m.Random(-kScatter, kScatter)), float(m.Random(-kScatter, kScatter))};
            }
            if (!Aim(mark->target->object()->Position().xy() + aimOffset, kOnTarget, m)) return;
            if (Open(*mark) && Loaded(game)) Fire(game, m);
            return;
        }

        // Else on over the house front: the nearest stop with a window in it he has not yet seen.
        eng::Object* view = game.Container->object();
        auto unseenAt = [&](eng::Vec2 stop) {
            for (auto& w : windows)
                if (w.seen == Kind::Unseen && w.target &&
                    eng::Vec2::Distance(view->InverseTransformPoint(w.target->object()->Position().xy()), stop) < kPlan)
                    return true;
            return false;
        };
        if (stop >= 0 && (!unseenAt(stops[size_t(stop)]) || m.Now() - stopSince > kStopPatience)) {
            done.push_back(stop);
            stop = -1;
        }
        if (stop < 0) {
            float best = 1e9f;
            for (int i = 0; i < int(stops.size()); ++i) {
                if (std::find(done.begin(), done.end(), i) != done.end() || !unseenAt(stops[size_t(i)])) continue;
                float d = eng::Vec2::Distance(view->TransformPoint(stops[size_t(i)]), crosshair);
                if (d < best) {
                    best = d;
                    stop = i;
                }
            }
            // Everything looked at (or given up on): look again from the start.
            if (stop < 0) {
                if (done.empty()) return;
                done.clear();
                return;
            }
            stopSince = 1e18;
        }
        if (Aim(view->TransformPoint(stops[size_t(stop)]), kOnStop, m) && stopSince > m.Now()) stopSince = m.Now();
    }

    // --- the police ---

    void PlayPolice(SniperGame& game, AutoplayMoves& m) {
        PoliceGame_PoliceHolder* street = game.PoliceHolder;
        if (!street || !street->PoliceCar) return;
        double now = m.Now();
        // Who walks where, and how fast, as he watches them.
        std::vector<std::pair<eng::Vec2, eng::Vec2>> walking;  // where, velocity
        std::map<const eng::Object*, eng::Vec2> seen;
        for (auto& child : street->object()->Children()) {
            eng::Object* cop = child.get();
            if (!cop->ActiveInHierarchy()) continue;
            auto* look = cop->GetComponent<eng::SpriteRenderer>();
            if (!look || !look->sprite || look->sprite->Name().find("dead") != std::string::npos)
                continue;
            eng::Vec2 p = cop->Position().xy();
            seen[cop] = p;
            auto before = lastCops.find(cop);
            if (before != lastCops.end() && now - lastCopsAt > 0 && now - lastCopsAt < 0.1)
                walking.push_back({p, (p - before->second) * float(1 / (now - lastCopsAt))});
        }
        lastCops = std::move(seen);
        lastCopsAt = now;
        if (!AtRest(m)) return;
        eng::Object* view = game.Container->object();
        eng::Vec2 ambush = view->InverseTransformPoint(street->PoliceCar->Position().xy()) + kAmbushFromCar;
        if (!Aim(view->TransformPoint(ambush), kOnTarget, m) || !Loaded(game)) return;
        // The first one to walk into the crosshair, fired at so the shot meets him there.
        double soonest = 1e9;
        for (auto& [p, v] : walking) {
            if (v.x < 0.3f || eng::Vec2::Distance(p, crosshair) > kSight) continue;
            double t = (crosshair.x - p.x) / v.x;
            float y = p.y + v.y * float(t);
            if (t < kMeanReaction + 0.05 || t > 1 || std::abs(y - crosshair.y) > 0.5f) continue;
            soonest = std::min(soonest, t);
        }
        if (soonest < 1e9) Fire(game, m, soonest - kMeanReaction);
    }

    eng::Vec2 crosshair{};
    bool seenView = false;
    eng::Vec2 lastView{};
    double lastLook = 0, restSince = 0;

    std::vector<Window> windows;
    std::vector<eng::Vec2> stops;  // in the view's own space
    std::vector<int> done;
    int stop = -1;
    double stopSince = 0;
    const SniperGame_WindowTarget* aimedAt = nullptr;
    eng::Vec2 aimOffset{};

    std::map<const eng::Object*, eng::Vec2> lastCops;
    double lastCopsAt = 0;
};

const autoplay_hooks::BotRegistrar<SniperGame, SniperBot> kBot;

}  // namespace
