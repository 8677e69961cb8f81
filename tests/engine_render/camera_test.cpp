// Cameras: background colour, viewports, depth order, clear flags, the screen <-> world mapping
// and screenshots of the software target.
#include "render_fixture.h"

#include <SDL_image.h>

using namespace eng;
using namespace render_test;

namespace {

// Sets camera fields, draws a frame and samples pixels, or maps points between screen and world
// without drawing. The fixture supplies a 180 x 320 target and a tagged main camera, which
// engine.screen uses for its mapping. Two vertical directions meet here: viewports and screen
// points count from the bottom, while PixelAt counts rows from the top. The tests outside the
// fixture build their own engine, to cover a renderer without a target, drawing on each step, a
// camera without a renderer, and a real window.
class CameraTest : public RenderTest {};

TEST_F(CameraTest, TargetSizeDrivesTheScreen) {
    EXPECT_EQ(engine.screen.width, kW);
    EXPECT_EQ(engine.screen.height, kH);
    EXPECT_EQ(renderer->Orientation(), ScreenOrientation::Portrait);
    ASSERT_TRUE(renderer->UseSoftwareTarget(320, 180));
    EXPECT_EQ(engine.screen.width, 320);
    EXPECT_EQ(CurrentScreenOrientation(), ScreenOrientation::Landscape);
}

TEST_F(CameraTest, ViewShowsTenUnitsHighAndTheAspectWide) {
    Rect v = cam->WorldView();
    // The orthographic size is half the height in units: size 2 gives 4 below. The width follows
    // the target's shape, 10 x 180 / 320 = 5.625, and half of that lies left of the centre.
    EXPECT_FLOAT_EQ(v.h, 10);
    EXPECT_FLOAT_EQ(v.w, 5.625f);
    EXPECT_FLOAT_EQ(v.x, -2.8125f);
    camObj->localPosition = {1, -2, -10};
    cam->orthographicSize = 2;
    v = cam->WorldView();
    EXPECT_FLOAT_EQ(v.h, 4);
    EXPECT_FLOAT_EQ(v.Center().x, 1);
    EXPECT_FLOAT_EQ(v.Center().y, -2);
}

TEST_F(CameraTest, ScreenAndWorldMapThroughTheMainCamera) {
    struct Case {
        Vec2 screen, world;
    };
    // 180 x 320 pixels show 5.625 x 10 units: 32 pixels per unit, origin at the centre.
    const Case cases[] = {{{90, 160}, {0, 0}}, {{0, 0}, {-2.8125f, -5}}, {{180, 320}, {2.8125f, 5}},
                          {{122, 96}, {1, -2}}};
    // Traced for the last case: x is (122 - 90) / 32 = 1, and y is (96 - 160) / 32 = -2, since
    // screen y grows upwards. Each pair is checked in both directions.
    for (const Case& c : cases) {
        Vec2 w = engine.screen.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        Vec2 s = engine.screen.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    }
    // A moved camera with a half-height viewport at the top: the mapping follows it.
    camObj->localPosition = {10, 0, 0};
    cam->viewport = {0, 0.5f, 1, 0.5f};
    // The viewport covers screen rows 160 to 320, so its centre is at 240. It still shows 10 units
    // of height, which puts the top edge 5 above the camera.
    Vec2 centre = engine.screen.ScreenToWorld({90, 240});
    EXPECT_NEAR(centre.x, 10, 1e-4f);
    EXPECT_NEAR(centre.y, 0, 1e-4f);
    Vec2 top = engine.screen.ScreenToWorld({90, 320});
    EXPECT_NEAR(top.y, 5, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTaggedOrTheFirst) {
    Object* other = engine.CreateObject("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    camObj->tag = "";
    EXPECT_EQ(Camera::Main(), cam) << "untagged: the first camera made";
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), other->GetComponent<Camera>());
    // An inactive camera does not count even when tagged, so the choice falls back to the active,
    // untagged one.
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(CameraTest, BackgroundAndViewportsInDepthOrder) {
    cam->backgroundColor = kRed;
    Object* o = engine.CreateObject("Corner");
    auto* corner = o->AddComponent<Camera>();
    corner->backgroundColor = kGreen;
    corner->viewport = {0.5f, 0, 0.5f, 0.5f};  // lower right quarter
    corner->depth = 1;
    Draw();
    EXPECT_TRUE(Near(renderer->PixelAt(10, 10), kRed));
    // Row 310 from the top is near the bottom edge, inside the corner camera's viewport, which
    // starts at column 90 and row 160. The other three samples lie outside it.
    EXPECT_TRUE(Near(renderer->PixelAt(170, 310), kGreen));
    EXPECT_TRUE(Near(renderer->PixelAt(10, 310), kRed));
    EXPECT_TRUE(Near(renderer->PixelAt(170, 10), kRed));
    corner->depth = -1;  // drawn first, then painted over by the full-screen camera
    Draw();
    EXPECT_TRUE(Near(renderer->PixelAt(170, 310), kRed));
}

TEST_F(CameraTest, ClearFlagsAndCullingOfASecondCamera) {
    cam->backgroundColor = kBlue;
    AddSprite("Box", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0});
    Object* o = engine.CreateObject("Overlay");
    auto* overlay = o->AddComponent<Camera>();
    overlay->depth = 5;
    // An empty mask draws no objects, so what this camera changes in the picture comes from its
    // clear flags alone.
    overlay->cullingMask = 0;
    overlay->clearFlags = CameraClearFlags::DepthOnly;  // keeps what the main camera drew
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kWhite));
    EXPECT_TRUE(Near(At({2, 2}), kBlue));
    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = kGreen;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(CameraTest, LetterboxBarsAroundAShrunkViewport) {
    // The game's letterboxing: a bar camera behind, the main camera in a centred strip.
    cam->backgroundColor = kRed;
    // The strip runs from row 32 to row 288 of 320. Rows 5 and 315 therefore show the bar camera,
    // and row 40 the main camera's background.
    cam->viewport = {0, 0.1f, 1, 0.8f};
    Object* o = engine.CreateObject("BackgroundCam");
    auto* bars = o->AddComponent<Camera>();
    bars->depth = -2147483648.0f;
    bars->cullingMask = 0;
    bars->backgroundColor = kGreen;
    AddSprite("Box", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0});
    Draw();
    EXPECT_TRUE(Near(renderer->PixelAt(90, 5), kGreen));
    EXPECT_TRUE(Near(renderer->PixelAt(90, 315), kGreen));
    EXPECT_TRUE(Near(renderer->PixelAt(5, 40), kRed));
    EXPECT_TRUE(Near(renderer->PixelAt(90, 160), kWhite));
    // Still 10 units high, now in 256 pixels: the unit box spans 25.6 pixels.
    EXPECT_TRUE(Near(renderer->PixelAt(90 + 11, 160), kWhite));
    // Half the box is 12.8 pixels, so 11 is inside and 14 outside. At the unshrunk scale half
    // would be 16 pixels, and this sample would still be white.
    EXPECT_TRUE(Near(renderer->PixelAt(90 + 14, 160), kRed));
}

TEST_F(CameraTest, ScreenshotWritesThePicture) {
    cam->backgroundColor = kGreen;
    std::string path = std::string(DD_TEST_OUT) + "/render_screenshot.png";
    // Removes the picture of an earlier run, which could otherwise be read back in place of a new
    // one.
    std::remove(path.c_str());
    AddSprite("Box", Sprite::SolidColor(32, 32, kRed, 32), {0, 0, 0});
    Draw();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, kW);
    EXPECT_EQ(s->h, kH);
    SDL_FreeSurface(s);
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/x.png"));
    EXPECT_FALSE(engine.LogLines().empty());
}

TEST(RendererWithoutTarget, DrawsNothingAndSaysSo) {
    Engine e(Quiet());
    auto& r = e.AddModule<Renderer>();
    r.RenderFrame();
    EXPECT_EQ(r.FramesDrawn(), 0);
    EXPECT_EQ(r.ReadPixels(), nullptr);
    EXPECT_FALSE(r.SaveScreenshot(std::string(DD_TEST_OUT) + "/never.png"));
    // A size of zero is refused with a false return, and the reason is kept in LastError.
    EXPECT_FALSE(r.UseSoftwareTarget(0, 10));
    EXPECT_FALSE(r.LastError().empty());
}

TEST(RendererDrawEveryFrame, RenderPhaseDrawsOnlyWhenAsked) {
    Engine e(Quiet());
    auto& r = e.AddModule<Renderer>();
    ASSERT_TRUE(r.UseSoftwareTarget(36, 64));
    e.Step(1.0f / 60);
    EXPECT_EQ(r.FramesDrawn(), 0);
    r.SetDrawEveryFrame(true);
    e.Step(1.0f / 60);
    e.Step(1.0f / 60);
    // The step before the switch drew nothing and the two after it drew one frame each.
    EXPECT_EQ(r.FramesDrawn(), 2);
}

TEST(CameraWithoutRenderer, StillMapsTheScreen) {
    Engine e(Quiet());
    Object* o = e.CreateObject("Cam");
    o->localPosition = {3, 0, 0};
    // This camera has no tag, so it serves as the main camera by being the first one made.
    o->AddComponent<Camera>();
    Vec2 w = e.screen.ScreenToWorld({270, 480});  // the default 540 x 960 screen's centre
    EXPECT_NEAR(w.x, 3, 1e-4f);
    EXPECT_NEAR(w.y, 0, 1e-4f);
}

}  // namespace

namespace {

TEST(RendererWindow, DrawsIntoAWindowAndFollowsItsSize) {
    // The dummy video driver gives a real SDL window with a software surface behind it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL picks its video driver when the subsystem starts, so the hint has to be set before this
    // call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("test", 0, 0, 90, 160, 0);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    {
        // The inner scope destroys the engine, and the renderer with it, before the window it
        // draws into is destroyed.
        Engine e(Quiet());
        auto& r = e.AddModule<Renderer>();
        ASSERT_TRUE(r.UseWindow(w)) << r.LastError();
        EXPECT_EQ(e.screen.width, 90);
        EXPECT_EQ(e.screen.height, 160);
        Object* c = e.CreateObject("Cam");
        c->AddComponent<Camera>()->backgroundColor = kGreen;
        r.RenderFrame();
        EXPECT_TRUE(Near(r.PixelAt(45, 80), kGreen));
        std::string path = std::string(DD_TEST_OUT) + "/render_window.png";
        EXPECT_TRUE(r.SaveScreenshot(path));
        r.Present();
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
