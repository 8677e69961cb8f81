// The bot in the cat shop walks the row by drags to the cage the clerk named and opens it; losing,
// he opens another cat's cage.
#include "story/autoplay_verdict.h"

TEST(CatshopBot, OpensTheToldCageOrLosingAnother) {
    autoplay_verdict::ExpectWonAndLost("scenes/catshop.json", "CatshopGame", 45);
}
