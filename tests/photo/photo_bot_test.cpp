// The bot aims the phone by turning it, shoots as the subject comes under the marker and sends the
// photo to every friend; losing, he shoots four hurried blurs. Both variants.
#include "harness/bot_verdict.h"

TEST(PhotoBot, AimsShootsAndSendsOrLosingBlursFourShots) {
    bot_verdict::ExpectWonAndLost("scenes/photo_cat.json", "PhotoCat", 40);
    bot_verdict::ExpectWonAndLost("scenes/photo_selfie.json", "PhotoSelfie", 40);
}
