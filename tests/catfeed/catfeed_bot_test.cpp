// The bot slides the cat under the falling sausages until it is fed; losing, he keeps it away from
// them until they run out.
#include "story/autoplay_verdict.h"

TEST(CatfeedBot, FeedsTheCatOrLosingLetsThemFall) {
    autoplay_verdict::ExpectWonAndLost("scenes/catfeed.json", "CatFeedGame", 40);
}
