// The autoplay bot of the alarm clock. Once he can see the room, he rolls the blind up whenever it
// hangs over the window, and presses the snooze bar whenever the clock blinks again, until it stays
// lit. The chore cannot be lost, so he plays it the same way when asked to lose.
#include "engine/render/sprite_renderer.h"
#include "game_flow/autoplay_hooks.h"
#include "minigames/alarmclock/alarmclock_clock.h"
#include "minigames/alarmclock/alarmclock_curtain.h"
#include "minigames/alarmclock/alarmclock_game.h"

namespace {

constexpr float kDim = 0.5f;        // a display fainter than this is a blink
constexpr float kHanging = 0.3f;    // the blind this close to where it hangs covers the window
constexpr float kCoverSeen = 0.4f;  // through a cover fainter than this he sees the room

float Alpha(eng::Object* o) {
    auto* r = o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
    return r ? r->Alpha() : 1.0f;
}

class AlarmclockBot : public AutoplayBotOf<AlarmclockGame> {
protected:
    void Play(AlarmclockGame& game, AutoplayMoves& m) override {
        Alarmclock_clock* clock = game.Clock;
        Alarmclock_curtain* blind = game.Curtain;
        if (!clock || !blind) return;
        if (!seen) hangsAt = blind->object()->Position().y;
        seen = true;
        // The last morning starts in the dark: he waits until he can make the room out.
        if (game.BlackScreen && Alpha(game.BlackScreen) > kCoverSeen) return;

        bool dim = Alpha(clock->time) < kDim;
        if (dim && !wasDim) blinkedAgain = true;
        wasDim = dim;

        eng::Vec2 b = blind->object()->Position().xy();
        if (b.y <= hangsAt + kHanging) {
            m.Tap(b + eng::Vec2{float(m.Random(-1, 1)), float(m.Random(-0.8, 0.8))}, m.Random(0.1, 0.25));
            return;
        }
        if (blinkedAgain) {
            blinkedAgain = false;
            eng::Vec2 c = clock->object()->Position().xy();
            m.Tap(c + eng::Vec2{float(m.Random(-0.6, 0.6)), float(m.Random(-0.3, 0.3))}, m.Random(0.1, 0.2));
        }
        // Else he listens: the clock blinks again, or it has gone quiet.
    }

private:
    bool seen = false;
    float hangsAt = 0;
    bool wasDim = false;
    bool blinkedAgain = true;  // it beeps from the start
};

const autoplay_hooks::BotRegistrar<AlarmclockGame, AlarmclockBot> kBot;

}  // namespace
