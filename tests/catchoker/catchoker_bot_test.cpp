// The bot taps the grip full faster than it eases off; losing, he taps too feebly and the cat tears
// free.
#include "harness/bot_verdict.h"

TEST(CatchokerBot, QuickTapsWinFeebleOnesLose) {
    bot_verdict::ExpectWonAndLost("scenes/catchoker.json", "CatChokerGame", 15);
}
