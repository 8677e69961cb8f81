/*
 * Joins the clock and the blind into one result: each reports through CheckStatus, and whichever
 * finishes second brings the win. Reset is passed on to both parts, while StartGame deals only
 * with the last day's cover.
 */
#include "minigames/alarmclock/alarmclock_game.h"

#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/intro_outro.h"
#include "minigames/alarmclock/alarmclock_clock.h"
#include "minigames/alarmclock/alarmclock_curtain.h"

namespace {
constexpr float kCoverDelay = 2.0f;
constexpr float kCoverFade = 3.0f;
}  // namespace

void AlarmclockGame::Reset() {
    if (Curtain) Curtain->Reset();
    if (Clock) Clock->Reset();
}

void AlarmclockGame::StartGame() {
    if (!LastDay || !BlackScreen) return;
    auto* cover = BlackScreen->GetComponent<eng::SpriteRenderer>();
    // With no sprite to fade, the cover goes at once.
    if (!cover) {
        BlackScreen->Destroy();
        return;
    }
    eng::Object* coverObject = BlackScreen;
    eng::tw::Alpha(cover, 0, kCoverFade)
        .SetDelay(kCoverDelay)
        .OnComplete([this, coverObject] {
            // Forget the cover before destroying it, unless BlackScreen has come to hold another
            // object during the five seconds.
            if (BlackScreen == coverObject) BlackScreen = nullptr;
            coverObject->Destroy();
        });
}

void AlarmclockGame::CheckStatus() {
    // Presses beyond the needed count land here too; the outro must start once.
    if (!GameRunning || !Curtain || !Clock || !IntroOutro) return;
    if (Curtain->Done && Clock->Done) EndPlay(true);
}

ENG_REGISTER_COMPONENT(AlarmclockGame)
