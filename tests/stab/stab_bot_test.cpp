// The bot's player stabs both colleagues with a finger held on the marker. The stab cannot be lost:
// the losing bot stabs too.
#include "harness/bot_verdict.h"

TEST(StabBot, ThreeStabsByTheFingerOnTheMarker) {
    bot_verdict::ExpectWonAndLost("scenes/stab_colleague.json", "StabColleague", 45, false);
    bot_verdict::ExpectWonAndLost("scenes/stab_roach.json", "StabRoach", 45, false);
}
