#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings.h"
#include "engine_render/render_fixture.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/colors.h"
#include "services/noise_screen.h"
#include "services/text_handler.h"
#include "story/end_screen.h"
#include "story/story_test_util.h"

namespace {

GameHarness::Config EndConfig() {
    GameHarness::Config c;
    c.scene = "scenes/endscreen.json";
    c.sceneNumber = 65;
    return c;
}

}  // namespace

TEST(EndScreenScore, SixtySixThousandSixHundredSixtySixMinusPlayTimeNeverBelowZero) {
    const std::pair<int, int> cases[] = {{0, 66666}, {600, 66066}, {66665, 1}, {66666, 0}, {70000, 0}};
    for (auto [played, score] : cases) {
        GameHarness h(EndConfig());
        h.settings().SetInt("PlayTime", played);
        EXPECT_EQ(EndScreen::GetScore(), score) << played;
    }
}

// The whole end: the wall zooms out, the lines come one per click (the score after the second),
// the wall slides away into noise, black, the credits, and a click erases the save and goes back
// to the title, which will want its first click again.
TEST(EndScreenFlow, LinesPanCreditsAndRestart) {
    GameHarness h(EndConfig());
    ASSERT_TRUE(h.Loaded());
    for (auto [k, v] : {std::pair{"SceneNumber", 64}, {"PlayTime", 600}, {"Volume", 3}}) h.settings().SetInt(k, v);
    h.settings().SetString("PIN", "AQEAAAA=");
    GameManager::FirstStart = false;
    h.Step();
    EndScreen* end = EndScreen::Instance;
    ASSERT_NE(end, nullptr);
    eng::Object* holder = end->FrameHolder;
    ASSERT_EQ(holder->ChildCount(), 1500u);
    eng::Object* far = holder->Child(holder->ChildCount() - 1);
    EXPECT_FLOAT_EQ(far->localPosition.x, -78.75f);
    EXPECT_FLOAT_EQ(far->localPosition.y, 990);
    EXPECT_GT(holder->localScale.x, 4.98f) << "enlarged five times, then zooming out";
    EXPECT_EQ(end->EndText[1], "Score: 66066");

    h.RunFor(9.9);
    EXPECT_FALSE(h.CatcherWaits()) << "no line before the zoom has ended";
    ASSERT_TRUE(h.WaitForText(end->EndText[0], 8));
    EXPECT_FLOAT_EQ(holder->localScale.x, 1);
    for (size_t i = 1; i < end->EndText.size(); ++i) {
        ASSERT_TRUE(h.RunUntil([&] { return h.CatcherWaits(); }, 5)) << "the line before is typed";
        h.Tap({0, 0});
        h.Step(3);
        EXPECT_FALSE(h.CatcherWaits()) << "while a line types, clicks do nothing";
        ASSERT_TRUE(h.WaitForText(end->EndText[i], 8)) << i;
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.CatcherWaits(); }, 5));

    // The click after the last line starts the pan; the noise comes 16.5 s later, then black.
    h.Tap({0, 0});
    h.Step(2);
    ASSERT_FALSE(h.CatcherWaits());
    double panStart = h.Time();
    ASSERT_TRUE(h.RunUntil([] { return NoiseScreen::Instance->Active; }, 25));
    EXPECT_GE(h.Time() - panStart, 16.5);
    EXPECT_LE(h.Time() - panStart, 16.5 + 0.5);  // the text box closes first
    h.RunFor(0.1);
    EXPECT_EQ(end->FrameHolder, nullptr);
    EXPECT_EQ(eng::Camera::Main()->backgroundColor, Colors::Black);

    // The credits; a click while they are typed does nothing.
    h.RunFor(1.6);
    h.Tap({0, 0});
    h.Step(3);
    EXPECT_TRUE(h.settings().HasKey("SceneNumber"));
    ASSERT_TRUE(h.WaitForText(end->Credits[0], 20));
    ASSERT_TRUE(h.RunUntil([&] { return h.CatcherWaits(); }, 1));
    EXPECT_FALSE(GameManager::FirstStart);
    h.Tap({0, 0});
    h.Step(3);
    for (const char* key : {"SceneNumber", "PlayTime", "PIN", "Volume"}) EXPECT_FALSE(h.settings().HasKey(key)) << key;
    EXPECT_TRUE(GameManager::FirstStart);
    ASSERT_TRUE(h.RunUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 3));
    EXPECT_FALSE(GameManager::CheckSave());
}

// The development key on the end screen ends it as its last click does: on to the title with the
// save erased, never past the end of the scene list.
TEST(EndScreenFlow, TheWinKeyLeavesForTheTitle) {
    GameHarness h(EndConfig());
    ASSERT_TRUE(h.Loaded());
    h.settings().SetInt("SceneNumber", 64);
    h.Step();
    ASSERT_NE(EndScreen::Instance, nullptr);
    h.RunFor(2);
    h.PressKey(eng::Key::Space);
    ASSERT_TRUE(h.RunUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 10));
    h.RunFor(1);
    for (auto& line : h.Log()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    EXPECT_FALSE(GameManager::CheckSave());
}

namespace {

// While zooming, and while the first line types (the box open, part of the line shown).
constexpr int kMoments[] = {5 * 60, 11 * 60 + 20};
// Frames drawn before each: the second moment's span begins before the box opens.
constexpr int kWarmFrames = 90;

}  // namespace

// The end screen drawn by a renderer that drew the frames before (draw order kept from frame to
// frame, the text box's texture written again letter by letter) looks exactly like the same moment
// drawn once from nothing.
TEST(EndScreenDraw, FramesDrawnAllAlongMatchFramesDrawnFromNothing) {
    std::vector<std::vector<Uint8>> warm;
    std::vector<std::string> shown;
    {
        GameHarness h(EndConfig());
        ASSERT_TRUE(h.Loaded());
        auto* r = h.engine().Module<eng::Renderer>();
        ASSERT_NE(r, nullptr);
        int frame = 0;
        for (int at : kMoments) {
            for (; frame < at; ++frame) {
                h.Step();
                if (frame >= at - kWarmFrames) r->RenderFrame();
            }
            warm.push_back(render_test::FrameBytes(*r));
            shown.push_back(TextHandler::Instance ? TextHandler::Instance->ShownText() : "");
        }
    }
    EXPECT_TRUE(shown[0].empty()) << "no line while the wall zooms";
    EXPECT_FALSE(shown[1].empty()) << "the first line types";
    for (size_t i = 0; i < std::size(kMoments); ++i) {
        GameHarness h(EndConfig());
        ASSERT_TRUE(h.Loaded());
        h.Step(kMoments[i]);
        auto* r = h.engine().Module<eng::Renderer>();
        r->RenderFrame();
        std::vector<Uint8> cold = render_test::FrameBytes(*r);
        ASSERT_FALSE(cold.empty());
        EXPECT_EQ(TextHandler::Instance ? TextHandler::Instance->ShownText() : "", shown[i]) << "the same game";
        EXPECT_TRUE(cold == warm[i]) << "frame " << kMoments[i];
    }
}
