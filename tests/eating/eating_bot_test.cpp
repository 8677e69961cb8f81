// The bot's eater at the kiosk, by touch: a calm push wins, a rammed one chokes.
#include "harness/bot_verdict.h"

TEST(EatingBot, WinsByACalmPushAndLosesByRammingIt) {
    bot_verdict::ExpectWonAndLost("scenes/eating_kiosk.json", "EatingGame", 10);
}
