#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "services/audio_handler.h"
#include "services/colors.h"
#include "services/text_handler.h"
#include "story/cutscene_catshop.h"
#include "story/cutscene_colleague.h"
#include "story/cutscene_credits.h"
#include "story/story_test_util.h"

namespace {

std::unique_ptr<GameHarness> OpenScene(const std::string& scene, int number = 1) {
    auto h = story_test::Open(scene, number);
    EXPECT_TRUE(h->Loaded());
    return h;
}

void ExpectAt(eng::Object* o, eng::Vec2 p, const char* what) {
    EXPECT_NEAR(o->Position().x, p.x, 1e-3) << what;
    EXPECT_NEAR(o->Position().y, p.y, 1e-3) << what;
}

struct CatshopCase {
    const char* scene;
    eng::Vec2 rest;
};

class CatshopTest : public ::testing::TestWithParam<CatshopCase> {};

}  // namespace

// Three knocks on the window, each a mark rising from its own touch point; the third raises the
// clerk (or the bug clerk) for 2 s, lowers him for 1.5 s to his place, and the scene moves on.
TEST_P(CatshopTest, ThreeKnocksRaiseTheClerk) {
    auto h = OpenScene(GetParam().scene);
    auto* shop = h->CurrentScene()->GetComponent<Cutscene_Catshop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(h->PlayIntro());
    eng::Vec2 hidden = shop->Clerk->Position().xy();

    // A tap on the pavement, outside the window, is no knock.
    h->Tap({0, -4.6f});
    h->Step(3);
    EXPECT_EQ(shop->knocks, 0);

    const eng::Vec2 taps[] = {{-1.5f, 1.0f}, {1.2f, -0.5f}, {0.3f, 2.0f}};
    double thirdKnock = 0;
    for (int i = 0; i < 3; ++i) {
        h->Tap(taps[i]);
        h->Step(2);
        EXPECT_EQ(shop->knocks, i + 1);
        thirdKnock = h->Time();
        eng::Object* mark = shop->Knocks[size_t(i)];
        EXPECT_NEAR(mark->Position().x, taps[i].x, 0.02);
        auto* r = mark->GetComponent<eng::SpriteRenderer>();
        EXPECT_GT(r->Alpha(), 0.8f) << "the mark shows at once";
        if (i == 2) break;
        h->RunFor(0.55);
        EXPECT_NEAR(mark->Position().y, taps[i].y + 1, 1e-3) << "rises 1 unit over 0.5 s";
        EXPECT_FLOAT_EQ(r->Alpha(), 0) << "and fades";
        ExpectAt(shop->Clerk, hidden, "the clerk waits for the third knock");
    }
    auto* window = shop->GetComponent<eng::Collider2D>();
    EXPECT_FALSE(window->enabled()) << "no fourth knock";

    // Follow the clerk: up at (x, 0) 2 s after the third knock, down at his place 1.5 s later.
    float peak = -100;
    double peakTime = 0;
    while (h->Time() < thirdKnock + 3.6) {
        h->Step();
        float y = shop->Clerk->Position().y;
        if (y > peak) { peak = y; peakTime = h->Time(); }
        EXPECT_NEAR(shop->Clerk_Silhouette->Position().y, y, 1e-4) << "the silhouette moves with him";
    }
    EXPECT_NEAR(peak, 0, 1e-3);
    EXPECT_NEAR(peakTime - thirdKnock, 2.0, 3 * GameHarness::kFrame);
    ExpectAt(shop->Clerk, GetParam().rest, "down at his place");
    const std::string& firstWin = shop->IntroOutro->OutroWinText.front();
    EXPECT_TRUE(h->WaitForText(firstWin, 5)) << "the outro follows";
}

INSTANTIATE_TEST_SUITE_P(Clerks, CatshopTest,
                         ::testing::Values(CatshopCase{"scenes/story_catshop.json", {0, -1.5f}},
                                           CatshopCase{"scenes/story_catshop_bug.json", {-0.4f, -2.3f}}));

TEST(ColleagueTest, SlidesInDuringTheNarrationAndEndsAfterIt) {
    auto h = OpenScene("scenes/story_colleague.json");
    auto* scene = h->CurrentScene()->GetComponent<Cutscene_Colleague>();
    ASSERT_NE(scene, nullptr);
    EXPECT_LT(scene->Colleague->Position().x, -1) << "starts off to the left";
    h->RunFor(1.1);
    EXPECT_NEAR(scene->Colleague->Position().x, 0, 1e-3);
    ASSERT_TRUE(h->ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 2; }, 60))
        << "after the narration the scene moves on by itself";
}

// A credits card: black and silent at once, one page per click, and the click after the last page
// leads on (a phone has no key to leave a card that ignored its clicks).
TEST(CreditsTest, PagesOnePerClickThenTheNextScene) {
    auto h = OpenScene("scenes/story_credits_day1.json", 2);
    auto* credits = h->CurrentScene()->GetComponent<Cutscene_Credits>();
    ASSERT_NE(credits, nullptr);
    h->Step();
    EXPECT_EQ(eng::Camera::Main()->backgroundColor, Colors::Black);
    EXPECT_FALSE(AudioHandler::Instance->MusicPlayer->isPlaying());

    // Clicks while a page is typed do nothing.
    h->RunFor(0.2);
    EXPECT_FALSE(h->CatcherWaits());
    h->Tap({0, 0});
    h->Step(3);
    EXPECT_EQ(credits->textNumber, 0);

    ASSERT_TRUE(h->ClickUntil([&] { return h->LogContains("Hej då"); }, 30));
    EXPECT_EQ(credits->textNumber, int(credits->Credits.size()) - 1);
    EXPECT_EQ(TextHandler::Instance->ShownText(), credits->Credits.back());
    EXPECT_FLOAT_EQ(TextHandler::Instance->GetComponent<eng::Text>()->Alpha(), 1) << "the page after a faded one is seen";
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 2) << "the last page stays until a click";
    h->RunFor(3);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 2);
    ASSERT_TRUE(h->CatcherWaits());
    h->Tap({0, 0});
    ASSERT_TRUE(h->RunUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 3; }, 2));
}

TEST(CreditsTest, TheLastSceneOfTheListLeadsBackToTheTitle) {
    GameHarness::Config c;
    c.games = {"scenes/title.json", "scenes/story_credits_day1.json"};
    c.startScene = 1;
    GameHarness h0(c);
    ASSERT_TRUE(h0.Loaded());
    auto* h = &h0;
    h->Step();
    ASSERT_NE(h->CurrentScene()->GetComponent<Cutscene_Credits>(), nullptr);
    ASSERT_TRUE(h->ClickUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 40));
}
