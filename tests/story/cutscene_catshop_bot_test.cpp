// The bot at the cat shop's window: three knocks by touch bring the clerk in both forms of the shop
// (the knock cannot be lost: the losing bot knocks too). In the passive form he touches nothing and
// the scene ends by itself.
#include <gtest/gtest.h>

#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "harness/bot_verdict.h"
#include "story/cutscene_catshop.h"

namespace {

bool NextScene() { return SceneHandler_new::Instance && SceneHandler_new::Instance->CurrentSceneNumber == 2; }

// The shop once its scene is up (after the first frame).
Cutscene_Catshop* Shop(GameHarness& h) {
    h.Step();
    return h.SceneComponent<Cutscene_Catshop>();
}

}  // namespace

TEST(CatshopKnocker, ThreeKnocksOnTheGlassBringTheClerk) {
    struct Variant {
        const char* scene;
        const char* name;
    };
    const Variant variants[] = {{"scenes/story_catshop.json", "CatShop"}, {"scenes/story_catshop_bug.json", "CatShopBug"}};
    for (const Variant& v : variants) {
        for (AutoplayMode mode : {AutoplayMode::Real, AutoplayMode::Lose}) {
            for (uint64_t seed : bot_verdict::kSeeds) {
                SCOPED_TRACE(testing::Message() << v.scene << ", seed " << seed << (mode == AutoplayMode::Lose ? ", losing" : ""));
                GameHarness h({.scene = v.scene, .seed = seed, .autoplay = mode});
                ASSERT_TRUE(h.Loaded());
                auto* shop = Shop(h);
                ASSERT_NE(shop, nullptr);
                bot_verdict::Verdict verdict = bot_verdict::RunUntilVerdict(h, 60);
                EXPECT_TRUE(verdict.Is(v.name, "won")) << verdict.line;
                EXPECT_FALSE(h.LogContains("has no bot"));
                EXPECT_EQ(shop->knocks, 3);
                ASSERT_TRUE(h.RunUntil(NextScene, 60)) << "and the scene moves on";
            }
        }
    }
}

// Passive, the clerk is behind the counter already: the bot reads the lines and touches nothing.
TEST(CatshopKnocker, ThePassiveShopEndsWithoutAKnock) {
    GameHarness h({.scene = "scenes/story_catshop.json", .autoplay = AutoplayMode::Real});
    ASSERT_TRUE(h.Loaded());
    auto* shop = Shop(h);
    ASSERT_NE(shop, nullptr);
    shop->Interact = false;
    const std::string firstWin = shop->IntroOutro->OutroWinText.front();
    ASSERT_TRUE(h.RunUntil([&] { return h.Shows(firstWin); }, 60)) << "the outro comes by itself";
    EXPECT_EQ(shop->knocks, 0);
    ASSERT_TRUE(h.RunUntil(NextScene, 60));
}
