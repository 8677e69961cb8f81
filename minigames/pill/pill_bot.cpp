// The autoplay bot of the pill game. He pops the lid, then watches for a while: how the head
// sways between its ends and how the mouth keeps opening and closing. Once he has the rhythm he
// picks a moment, a little ahead, when the mouth will be open, drags the bottle to where the mouth
// will be then and flicks. Losing, he throws every pill well wide of the head.
#include <algorithm>
#include <cmath>

#include "game_flow/autoplay_hooks.h"
#include "minigames/pill/pill_game.h"
#include "minigames/pill/pill_game_head.h"
#include "minigames/pill/pill_game_lid.h"
#include "minigames/pill/pill_game_mouth.h"
#include "minigames/pill/pill_game_pill_holder.h"

namespace {

constexpr double kPi = 3.14159265358979;
// From the flick's first frames to the pill's arrival at the mouth: the jerk, then the flight.
constexpr double kFlickToMouth = 0.03 + 0.1 + 0.3;
// The turn's reaction delay, on average, and how far it strays from that.
constexpr double kReaction = 0.225;
constexpr double kReactionSpread = 0.075;
// The still moment between the drag and the flick.
constexpr double kSteady = 0.08;
constexpr float kDragSpeed = 11;  // world units a second
constexpr double kFlickTime = 0.08;
constexpr float kFlickRise = 2.6f;  // over kFlickTime: well above the bottle's throwing speed
// A mouth seen open this long without closing stays open.
constexpr double kStaysOpen = 2.5;
// Kept clear of the mouth's opening and closing at the arrival.
constexpr double kMouthMargin = 0.1;
// Losing, the pill goes this far to the side of the head: past the mouth's reach.
constexpr float kWide = 2.2f;
constexpr float kAimScatter = 0.15f;  // well inside the mouth's reach

class PillBot : public AutoplayBotOf<PillGame> {
protected:
    void Play(PillGame& game, AutoplayMoves& m) override {
        PillGame_pillHolder* bottle = game.PillHolder;
        PillGame_mouth* mouth = game.Head ? game.Head->Mouth : nullptr;
        if (!bottle || !mouth) return;
        double now = m.Now();
        // He looks every frame while his hands are idle; after moves, a look follows a gap.
        bool consecutive = seen && !busy;
        Watch(mouth->object()->Position().x, mouth->spriteNumber < 3, now, consecutive);
        lastLook = now;
        seen = true;
        busy = false;

        if (bottle->lid && !bottle->lid->LidIsOff) {
            eng::Vec2 lid = bottle->lid->object()->Position().xy();
            m.Tap(lid + eng::Vec2{float(m.Random(-0.2, 0.2)), float(m.Random(0, 0.2))}, 0.3);
            busy = true;
            return;
        }
        if (bottle->shooting || bottle->PillsLeft() == 0) return;

        if (!HeadKnown()) return;
        // Where the mouth will be when the pill gets there, and how long the drag there takes.
        float from = bottle->object()->Position().x;
        double drag = kSteady;
        float target = from;
        for (int i = 0; i < 3; ++i) {
            target = HeadAt(now + kReaction + drag + kFlickToMouth);
            if (m.Losing()) target = target > 0 ? -kWide : kWide;
            drag = kSteady + std::fabs(target - from) / kDragSpeed;
        }
        if (!m.Losing() && !MouthOpenAround(now + kReaction + drag + kFlickToMouth)) return;
        Throw(*bottle, target + float(m.Random(-kAimScatter, kAimScatter)), drag, m);
        busy = true;
    }

private:
    // Down on the bottle, across to the target over `drag` seconds (the last of them still), flick.
    void Throw(PillGame_pillHolder& bottle, float target, double drag, AutoplayMoves& m) {
        eng::Vec2 at = bottle.object()->Position().xy();
        eng::Vec2 grip = at + eng::Vec2{float(m.Random(-0.2, 0.2)), float(m.Random(-0.3, 0.1))};
        eng::Vec2 aim{target + grip.x - at.x, grip.y};
        m.Down(grip);
        m.MoveTo(aim, drag - kSteady);
        m.Wait(kSteady);
        m.MoveTo(aim + eng::Vec2{0, kFlickRise}, kFlickTime);
        m.Up();
    }

    // --- what he has seen of the head ---

    void Watch(float x, bool open, double now, bool consecutive) {
        if (!consecutive) {
            // He looked away: a turn or a change of the mouth in between is not his to time.
            direction = 0;
        } else {
            float step = x - lastX;
            if (step != 0) {
                int dir = step > 0 ? 1 : -1;
                if (direction != 0 && dir != direction) Turned(lastX, lastLook);
                direction = dir;
            }
            if (open && !wasOpen) Opened(now);
            if (!open && wasOpen) Closed(now);
        }
        if (open && openSince < 0) openSince = now;
        if (!open) openSince = -1;
        lastX = x;
        wasOpen = open;
    }

    void Turned(float x, double t) {
        if (turns == 0) {
            firstTurn = t;
        } else if (legTime <= 0) {
            if (std::fabs(x - endX) > 0.5f) {
                legTime = t - endTime;
                otherEndX = endX;
            }
        } else {
            // Timed over all the legs since the first turn, the rhythm gets truer with each.
            double legs = std::round((t - firstTurn) / legTime);
            if (legs >= 1) legTime = (t - firstTurn) / legs;
            if (std::fabs(x - endX) > 0.5f) otherEndX = endX;
        }
        endX = x;
        endTime = t;
        ++turns;
    }

    bool HeadKnown() const { return legTime > 0.1; }

    // Where the mouth will be at time t: it eases from end to end and back, a leg at a time.
    float HeadAt(double t) const {
        double u = (t - endTime) / legTime;
        double legs = std::floor(u);
        double f = u - legs;
        bool back = std::fmod(legs, 2.0) != 0;
        float from = back ? otherEndX : endX;
        float to = back ? endX : otherEndX;
        return from + (to - from) * float((1 - std::cos(kPi * f)) / 2);
    }

    // --- and of the mouth ---

    // Each timing is taken only from changes he saw as they happened; one that spans a change he
    // missed comes out a round too long, so the shortest is the true one.
    void Opened(double t) {
        if (openedAt >= 0 && closedAt > openedAt) period = Shortest(period, t - openedAt);
        openedAt = t;
    }
    void Closed(double t) {
        if (openedAt >= 0 && openedAt > closedAt) openFor = Shortest(openFor, t - openedAt);
        closedAt = t;
    }
    static double Shortest(double known, double seen) { return known > 0 ? std::min(known, seen) : seen; }

    // Whether the mouth will be open from a little before t to a little after.
    bool MouthOpenAround(double t) const {
        if (period <= 0 || openFor <= 0) {
            // No full round seen yet: only a mouth that has stayed open all along is trusted.
            return closedAt < 0 && openSince >= 0 && lastLook - openSince >= kStaysOpen;
        }
        double margin = kMouthMargin + kReactionSpread;
        double phase = std::fmod(t - openedAt, period);
        return phase >= margin && phase <= openFor - margin;
    }

    bool seen = false;
    bool busy = false;  // moves were queued at the last look
    double lastLook = 0;
    float lastX = 0;
    int direction = 0;
    int turns = 0;
    float endX = 0;
    float otherEndX = 0;
    double endTime = 0;
    double firstTurn = 0;
    double legTime = 0;

    bool wasOpen = false;
    double openSince = -1;
    double openedAt = -1;
    double closedAt = -1;
    double openFor = 0;
    double period = 0;
};

const autoplay_hooks::BotRegistrar<PillGame, PillBot> kBot;

}  // namespace
