// The bot in the cat shop walks the row by drags to the cage the clerk named and opens it; losing,
// he opens another cat's cage.
#include "harness/bot_verdict.h"

TEST(CatshopBot, OpensTheToldCageOrLosingAnother) {
    bot_verdict::ExpectWonAndLost("scenes/catshop.json", "CatshopGame", 45);
}
