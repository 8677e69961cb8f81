// The bot's player of the final scene: it watches the gun sweep and presses so that the press lands
// as the gun points straight, as a player who has the rhythm does. It cannot be lost: the losing bot
// plays it the same.
#include <cmath>

#include "engine/core/engine.h"
#include "game_flow/autoplay_hooks.h"
#include "story/end_game.h"
#include "story/end_game_you.h"

namespace {

// A press takes this long from the decision to the screen (about the bot's mean reaction), at 60
// frames a second; longer frames add to it (the press shows on a frame's edge, and the gun is judged
// where the frame before left it).
constexpr double kLead = 0.24;

class EndGameBot : public AutoplayBotOf<EndGame> {
    double lastAngle = 0;
    double lastTime = -1;
    int lastDirection = 0;
    int pass = 0;         // sweeps seen (each turn of the gun starts one)
    int pressedPass = -1;  // the sweep already pressed for

    void Play(EndGame& game, AutoplayMoves& m) override {
        if (!game.You || !game.You->Gun || game.Shot) return;
        double a = std::remainder(double(game.You->Gun->localRotation), 360.0);
        double now = m.Now();
        double rate = lastTime >= 0 && now > lastTime ? (a - lastAngle) / (now - lastTime) : 0;
        int direction = rate > 0 ? 1 : (rate < 0 ? -1 : 0);
        if (direction != 0 && direction != lastDirection) {
            lastDirection = direction;
            ++pass;
        }
        lastAngle = a;
        lastTime = now;
        if (rate == 0 || a * rate >= 0 || pressedPass == pass) return;  // not heading for straight
        if (-a / rate > kLead + double(eng::DeltaTime() - 1.0f / 60)) return;
        pressedPass = pass;
        m.Tap(eng::Vec2{0, -1});
    }
};

const autoplay_hooks::BotRegistrar<EndGame, EndGameBot> kBot;

}  // namespace
