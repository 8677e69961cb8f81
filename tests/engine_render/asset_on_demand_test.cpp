// Assets on demand: a scene's pictures are rasterised when a copy of it is created (or in the
// background before), kept while any live copy uses them, freed after the last, and drawn right
// again on the next use; a broken picture is still an error when the template loads.
#include "render_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"

using namespace eng;
using namespace render_test;

namespace {

namespace fs = std::filesystem;

std::string Svg(const char* fill) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                       "<rect width=\"100\" height=\"100\" fill=\"") + fill + "\"/></svg>";
}

std::string Pictured(const char* name, const char* svg, float x) {
    return std::string("{ \"name\": \"") + name + "\", \"position\": [" + std::to_string(x) +
           ", 0], \"components\": [ { \"type\": \"SpriteRenderer\", \"Sprite\": \"" + svg + "\" } ] }";
}

class OnDemandTest : public RenderTest {
protected:
    OnDemandTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");  // one folder per test: ctest runs them at once
        Write("shared.svg", Svg("#ff0000"));
        Write("a.svg", Svg("#00ff00"));
        Write("b.svg", Svg("#0000ff"));
        Write("prop.svg", Svg("#ffffff"));
        Write("broken.svg", "<html>not a picture</html>");
        Write("templates/prop.json", Pictured("Prop", "prop.svg", 0));
        // A: the shared picture and its own; B: the shared one, its own, and a placed prop.
        Write("a.json", "{ \"name\": \"A\", \"children\": [" + Pictured("Shared", "shared.svg", -1) + ", " +
                            Pictured("Own", "a.svg", 1) + "] }");
        Write("b.json", "{ \"name\": \"B\", \"children\": [" + Pictured("Shared", "shared.svg", -1) + ", " +
                            Pictured("Own", "b.svg", 1) + ", { \"template\": \"templates/prop.json\", \"position\": [0, 2] } ] }");
        Write("broken.json", "{ \"name\": \"Broken\", \"children\": [" + Pictured("Bad", "broken.svg", 0) + "] }");
        content = &engine.AddModule<Content>(dir.string());
        a = content->Load("a.json");
        b = content->Load("b.json");
        engine.Step(1.0f / 60);  // past the first frame, copies are made ready as they are created
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::shared_ptr<Sprite> Picture(const char* rel) {
        return std::static_pointer_cast<Sprite>(content->CachedAsset(typeid(Sprite), rel));
    }
    // Which of the four pictures have pixels or a texture now.
    std::string ReadyOnes() {
        std::string s;
        for (const char* rel : {"shared.svg", "a.svg", "b.svg", "prop.svg"})
            if (Picture(rel)->Ready()) {
                if (!s.empty()) s += ' ';
                s += rel;
            }
        return s;
    }
    void DestroyAndStep(Object* o) {
        o->Destroy();
        engine.Step(1.0f / 60);
    }

    const fs::path dir = fs::path(DD_TEST_OUT) / "on_demand" / testing::UnitTest::GetInstance()->current_test_info()->name();
    Content* content = nullptr;
    std::shared_ptr<Template> a, b;
};

TEST_F(OnDemandTest, ReadyWhenCreatedKeptWhileAnyLiveCopyUsesItFreedAfterTheLast) {
    EXPECT_EQ(ReadyOnes(), "");  // loaded and checked, nothing rasterised yet
    EXPECT_FLOAT_EQ(Picture("a.svg")->Size().x, 1.0f);

    Object* copyA = a->Instantiate();
    EXPECT_EQ(ReadyOnes(), "shared.svg a.svg");
    Object* copyB = b->Instantiate();
    EXPECT_EQ(ReadyOnes(), "shared.svg a.svg b.svg prop.svg");  // the placed template's picture too

    Draw();
    DestroyAndStep(copyA);
    EXPECT_EQ(ReadyOnes(), "shared.svg b.svg prop.svg");  // B still shows the shared picture
    Draw();
    EXPECT_TRUE(Near(At({-1, 0}), kRed));
    EXPECT_TRUE(Near(At({1, 0}), kBlue));

    DestroyAndStep(copyB);
    EXPECT_EQ(ReadyOnes(), "");

    // Used again after being freed: made again and drawn right.
    a->Instantiate();
    Draw();
    EXPECT_TRUE(Near(At({-1, 0}), kRed));
    EXPECT_TRUE(Near(At({1, 0}), kGreen));
}

TEST_F(OnDemandTest, PreparedInTheBackgroundWhileTheSceneBeforePlays) {
    Object* copyA = a->Instantiate();
    auto next = content->Use(*b, false);
    content->FinishPreparing();
    EXPECT_EQ(ReadyOnes(), "shared.svg a.svg b.svg prop.svg");  // B is ready before it exists

    // The hand-over: B is created, then A goes; the shared picture never drops in between.
    Object* copyB = b->Instantiate();
    next.reset();
    DestroyAndStep(copyA);
    EXPECT_EQ(ReadyOnes(), "shared.svg b.svg prop.svg");
    Draw();
    EXPECT_TRUE(Near(At({1, 0}), kBlue));
    EXPECT_TRUE(Near(At({0, 2}), kWhite));

    // A preparation given up before its scene came frees what it made.
    DestroyAndStep(copyB);
    auto given_up = content->Use(*a, false);
    content->FinishPreparing();
    EXPECT_EQ(ReadyOnes(), "shared.svg a.svg");
    given_up.reset();
    EXPECT_EQ(ReadyOnes(), "");
}

TEST_F(OnDemandTest, TheLowMemorySignalFreesWhatNoLiveSceneUsesAndTheNextDrawStillShowsIt) {
    Object* copyA = a->Instantiate();
    // B's picture drawn by code, outside any scene: cached, but no live copy uses it.
    AddSprite("Loose", Picture("b.svg"), {0, -2});
    Draw();
    EXPECT_EQ(ReadyOnes(), "shared.svg a.svg b.svg");

    content->DropUnused();  // what the desktop platform does on SDL_APP_LOWMEMORY
    EXPECT_EQ(ReadyOnes(), "shared.svg a.svg");
    Draw();
    EXPECT_TRUE(Near(At({0, -2}), kBlue));
    EXPECT_TRUE(Near(At({-1, 0}), kRed));
    EXPECT_TRUE(Near(At({1, 0}), kGreen));
    DestroyAndStep(copyA);
}

TEST(OnDemand, CopiesMadeBeforeTheFirstFrameArePreparedInTheBackground) {
    Engine engine(Quiet());
    engine.AddModule<Renderer>().UseSoftwareTarget(kW, kH);
    Content& content = engine.AddModule<Content>(std::string(DD_TEST_DATA) + "/render");
    auto t = content.Load("sprites.json");
    auto sprite = std::static_pointer_cast<Sprite>(content.CachedAsset(typeid(Sprite), "two_tone.svg"));
    Object* root = t->Instantiate();  // the persistent root scene, before the game's first frame
    content.FinishPreparing();
    EXPECT_TRUE(sprite->Ready());
    root->Destroy();
    engine.Step(1.0f / 60);
    EXPECT_FALSE(sprite->Ready());
}

// The persistent root scene's pictures may wait long to be shown (a flashback, the TV's snow):
// they wait packed, get a texture at their first draw, and let it go again once they idle.
TEST(OnDemand, TheRootScenesPicturesWaitPackedAndLetTheirTextureGoWhenIdle) {
    Engine engine(Quiet());
    Renderer& renderer = engine.AddModule<Renderer>();
    renderer.UseSoftwareTarget(kW, kH);
    Object* camObj = engine.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = kBlack;
    Content& content = engine.AddModule<Content>(std::string(DD_TEST_DATA) + "/render");
    auto t = content.Load("sprites.json");
    auto sprite = std::static_pointer_cast<Sprite>(content.CachedAsset(typeid(Sprite), "two_tone.svg"));
    t->Instantiate();  // before the first frame
    content.FinishPreparing();
    EXPECT_TRUE(sprite->Ready());
    EXPECT_FALSE(sprite->HasTexture());  // not uploaded ahead
    renderer.RenderFrame();
    EXPECT_TRUE(sprite->HasTexture());
    const std::vector<Uint8> first = FrameBytes(renderer);

    Sprite::ReleaseIdle(SDL_GetTicks64() + Sprite::kIdleMs / 2);
    EXPECT_TRUE(sprite->HasTexture());  // drawn a moment ago
    Sprite::ReleaseIdle(SDL_GetTicks64() + Sprite::kIdleMs + 1);
    EXPECT_FALSE(sprite->HasTexture());
    EXPECT_TRUE(sprite->Ready());  // still packed: no rasterising at the next draw
    renderer.RenderFrame();
    EXPECT_TRUE(sprite->HasTexture());
    EXPECT_EQ(FrameBytes(renderer), first);
}

// The window's first frame is made before any background work starts; a wait for the work lets
// go of the hold, so it never waits forever.
TEST_F(OnDemandTest, HeldBackgroundWorkIsDoneOnceLetGoOrWaitedFor) {
    for (bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go" : "waited for");
        content->HoldBackground(true);
        auto next = content->Use(*b, false);
        EXPECT_TRUE(content->Preparing());
        if (letGo) content->HoldBackground(false);
        content->FinishPreparing();
        EXPECT_EQ(ReadyOnes(), "shared.svg b.svg prop.svg");
        next.reset();
        EXPECT_EQ(ReadyOnes(), "");
    }
}

TEST_F(OnDemandTest, ABrokenPictureIsStillAnErrorWhenItsTemplateLoads) {
    try {
        content->Load("broken.json");
        ADD_FAILURE() << "loaded a template with a broken picture";
    } catch (const ContentError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("broken.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("broken.svg"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Sprite"), std::string::npos) << msg;
    }
}

}  // namespace
