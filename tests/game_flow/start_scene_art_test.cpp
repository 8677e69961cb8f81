// The start scene's art is made from the loaded root before any copy of the root exists, on the
// thread that loaded it, as the program does while the window's renderer is made.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/content/on_demand.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "game_flow/game_setup.h"
#include "game_flow/scene_handler_new.h"

namespace {

class StartSceneArt : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineConfig c;
        c.echoLog = false;
        engine = std::make_unique<eng::Engine>(c);
        platform = eng::Platform::CreateHeadless(*engine);
        std::string error;
        ASSERT_TRUE(platform->Init(error)) << error;
        options.settingsPath = std::string(DD_TEST_OUT) + "/start_scene_art_" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        options.contentDir = DD_CONTENT_DIR;
        content = &AddGameModules(*engine, options);
    }
    void TearDown() override {
        platform.reset();
        engine.reset();
    }
    // Loads the root and makes the start scene's art on another thread, as the program does.
    std::shared_ptr<eng::Template> LoadOnAThread() {
        auto loading = std::async(std::launch::async, [this] {
            auto root = content->Load("root.json");
            art = PrepareStartScene(*content, *root, options);
            return root;
        });
        return loading.get();
    }
    static std::string NotReady(const eng::Template& t) {
        std::string s;
        for (auto& a : t.OnDemandAssets())
            if (!a->Ready()) s += " " + std::to_string(a->Bytes());
        return s;
    }

    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::Platform> platform;
    GameOptions options;
    eng::Content* content = nullptr;
    std::shared_ptr<void> art;
};

TEST_F(StartSceneArt, TheSceneListIsReadFromTheRootBeforeAnyCopyInTheSequencersOrder) {
    auto root = content->Load("root.json");
    root->Instantiate(nullptr);
    ASSERT_NE(SceneHandler_new::Instance, nullptr);
    const auto& games = SceneHandler_new::Instance->Games;
    ASSERT_GT(games.size(), 10u);
    for (size_t i = 0; i < games.size(); ++i)
        EXPECT_EQ(root->NamedSeparately("Games[" + std::to_string(i) + "]"), games[i].get()) << "scene " << i;
    EXPECT_EQ(root->NamedSeparately("Games[" + std::to_string(games.size()) + "]"), nullptr);
    EXPECT_EQ(root->NamedSeparately("StartScene"), nullptr);  // a plain number names no template
}

TEST_F(StartSceneArt, TheTitlesArtIsMadeOnTheLoadingThreadAndKeptUntilItsSceneHoldsIt) {
    auto root = LoadOnAThread();
    const eng::Template* title = root->NamedSeparately("Games[0]");
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->OnDemandAssets().empty());
    EXPECT_EQ(NotReady(*title), "") << "pictures (their bytes) not made before the first frame";
    // The scene after the title is left to the sequencer's background preparation.
    const eng::Template* next = root->NamedSeparately("Games[1]");
    ASSERT_NE(next, nullptr);

    root->Instantiate(nullptr);
    InstallGame(*engine, options);
    engine->Step(1.0f / 60);  // the first frame creates the title, which holds its own use
    art.reset();
    EXPECT_EQ(NotReady(*title), "");
    ASSERT_NE(SceneHandler_new::Instance->CurrentScene, nullptr);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 0);
}

TEST_F(StartSceneArt, AStartSceneFromTheCommandLineHasItsArtMadeInstead) {
    options.startScene = 3;
    auto root = LoadOnAThread();
    const eng::Template* third = root->NamedSeparately("Games[3]");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(NotReady(*third), "");
    // Given up before its scene came (no copy holds it): the art is freed again.
    art.reset();
    EXPECT_FALSE(NotReady(*third).empty());
}

TEST_F(StartSceneArt, AStartSceneOutsideTheListMakesNothing) {
    options.startScene = 100000;
    auto root = LoadOnAThread();
    EXPECT_EQ(art, nullptr);
}

}  // namespace
