// The bot slides the cat under the falling sausages until it is fed; losing, he keeps it away from
// them until they run out.
#include "harness/bot_verdict.h"

TEST(CatfeedBot, FeedsTheCatOrLosingLetsThemFall) {
    bot_verdict::ExpectWonAndLost("scenes/catfeed.json", "CatFeedGame", 40);
}
