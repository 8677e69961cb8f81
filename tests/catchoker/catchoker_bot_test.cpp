// The bot taps the grip full faster than it eases off; losing, he taps too feebly and the cat tears
// free.
#include "story/autoplay_verdict.h"

TEST(CatchokerBot, QuickTapsWinFeebleOnesLose) {
    autoplay_verdict::ExpectWonAndLost("scenes/catchoker.json", "CatChokerGame", 15);
}
