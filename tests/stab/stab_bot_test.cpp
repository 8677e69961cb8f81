// The bot's player stabs both colleagues with a finger held on the marker. The stab cannot be lost:
// the losing bot stabs too.
#include "story/autoplay_verdict.h"

TEST(StabBot, ThreeStabsByTheFingerOnTheMarker) {
    autoplay_verdict::ExpectWonAndLost("scenes/stab_colleague.json", "StabColleague", 45, false);
    autoplay_verdict::ExpectWonAndLost("scenes/stab_roach.json", "StabRoach", 45, false);
}
