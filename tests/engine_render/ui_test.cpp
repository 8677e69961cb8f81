// Screen-space UI: rectangles from anchors, the canvas scale, images, group alpha and text
// layout with wrapping and measured height; world text labels.
#include "render_fixture.h"

#include <SDL_ttf.h>

#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/rect_transform.h"
#include "engine/render/text.h"
#include "engine/render/text_mesh.h"

using namespace eng;
using namespace render_test;

namespace {

// Lays out and draws screen-space UI on a small software target, then checks rectangles, measured
// text sizes and pixels. The fixture puts one canvas in the engine and the tests hang their
// rectangles under it. Rectangles and preferred text sizes are in canvas units and can be read
// without drawing, while pixel checks need a Draw after the last change. Canvas y grows upwards
// from the bottom edge, but pixel rows count down from the top. The font is loaded at the first
// call and shared by the text tests.
std::shared_ptr<Font> Sans() {
    static auto f = Font::LoadAsset(std::string(DD_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
    return f;
}

class UiTest : public RenderTest {
protected:
    UiTest() {
        canvasObj = engine.CreateObject("Canvas");
        // Width gives 180 / 1080 and height 320 / 1920, both 1/6, so the choice between matching
        // width or height makes no difference until a test changes the target.
        canvas = canvasObj->AddComponent<Canvas>();  // 1080 x 1920 reference on 180 x 320: 1/6
    }
    RectTransform* AddRect(const std::string& name, Object* parent = nullptr) {
        // Without a parent the rectangle goes directly under the canvas, so its anchors are
        // fractions of the full 1080 x 1920.
        Object* o = engine.CreateObject(name, parent ? parent : canvasObj);
        return o->AddComponent<RectTransform>();
    }
    // Whether any pixel in the target rectangle (image rows from the top) is not the background.
    bool Inked(int x0, int y0, int x1, int y1) {
        // The right and bottom bounds are excluded, so (0, 0, 180, 320) would span the whole
        // target. The tolerance of 0.1 keeps very faint edge pixels from counting as ink.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(renderer->PixelAt(x, y), kBlack, 0.1f)) return true;
        return false;
    }
    Object* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiTest, CanvasScalesItsReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f / 6.0f);
    EXPECT_NEAR(canvas->Size().x, 1080, 1e-3);
    EXPECT_NEAR(canvas->Size().y, 1920, 1e-3);
    ASSERT_TRUE(renderer->UseSoftwareTarget(360, 480));  // wider than 9:16
    // 0 follows the width, 360 / 1080 = 1/3, and 1 follows the height, 480 / 1920 = 1/4. The
    // target has to differ from 9:16 for the two to be told apart.
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f / 3.0f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.25f);
}

// One rectangle's settings and the result wanted in canvas units, as left, bottom, width and
// height.
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect want;
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndSize) {
    // The size is the anchors' span plus sizeDelta, and the pivot is the point that the position
    // moves. For the one hung from the top, the anchor is at (540, 1920) and the pivot at (540,
    // 1820); the left edge is 540 - 0.5 * 300 = 390 and the bottom 1820 - 200 = 1620.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {200, 100}, {450, 890, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"hung from the top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 200}, {390, 1620, 300, 200}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 120}, {0, 50, 1080, 120}},
        {"box of zero height at the middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 960, 1080, 0}},
    };
    for (const RectCase& c : cases) {
        RectTransform* rt = AddRect(c.what);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        Rect r = rt->CanvasRect();
        EXPECT_NEAR(r.x, c.want.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.want.y, 1e-3) << c.what;
        EXPECT_NEAR(r.w, c.want.w, 1e-3) << c.what;
        EXPECT_NEAR(r.h, c.want.h, 1e-3) << c.what;
    }
}

TEST_F(UiTest, ChildRectanglesNestAndScale) {
    RectTransform* panel = AddRect("Panel");
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 0};
    panel->pivot = {0.5f, 0};
    panel->sizeDelta = {-80, 400};  // 1000 x 400 at the bottom, centred
    RectTransform* inner = AddRect("Inner", panel->object());
    inner->StretchToParent();
    // The panel starts at x = 40. Taking 20 off each dimension leaves a margin of 10 on every
    // side, hence 50, 10 and 980 x 380.
    inner->sizeDelta = {-20, -20};
    Rect r = inner->CanvasRect();
    EXPECT_NEAR(r.x, 50, 1e-3);
    EXPECT_NEAR(r.y, 10, 1e-3);
    EXPECT_NEAR(r.w, 980, 1e-3);
    EXPECT_NEAR(r.h, 380, 1e-3);
    panel->object()->localScale = {0.5f, 0.5f};  // about the panel's pivot (540, 0)
    // Distances from the pivot are halved: x = 540 + (50 - 540) / 2 = 295, y = 10 / 2 = 5 and the
    // width is 980 / 2 = 490.
    r = inner->CanvasRect();
    EXPECT_NEAR(r.x, 295, 1e-3);
    EXPECT_NEAR(r.w, 490, 1e-3);
    EXPECT_NEAR(r.y, 5, 1e-3);
    EXPECT_NEAR(inner->Size().x, 980, 1e-3) << "Size is before scaling";
    Rect s = inner->ScreenRect();
    EXPECT_NEAR(s.w, 490.0f / 6, 1e-3);
}

TEST_F(UiTest, ImagesDrawOverTheCamerasWithGroupAlpha) {
    AddSprite("World", Sprite::SolidColor(32, 32, kGreen, 32), {0, 0, 0});
    RectTransform* rt = AddRect("Cover");
    rt->StretchToParent();
    auto* img = rt->object()->AddComponent<Image>();
    img->color = kRed;
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kRed)) << "the overlay covers the world";
    img->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0.5f, 0, 1}, 0.04f));
    // This point is outside the 1 x 1 sprite, so the half-transparent red lies over the black
    // background instead of green.
    EXPECT_TRUE(Near(At({2, 4}), {0.5f, 0, 0, 1}, 0.04f));
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    // The group sits on the canvas object and the image on a child, so this also shows that group
    // alpha reaches down the tree.
    group->SetAlpha(0);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
    group->SetAlpha(1);
    img->sprite = TwoTone(64, 32, kBlue, kWhite);
    // The colour tints the sprite, so red would spoil the blue and white; assigning white also
    // ends the half alpha set above. The sprite's seam then falls at column 90, between the two
    // columns sampled.
    img->color = kWhite;
    Draw();
    EXPECT_TRUE(Near(renderer->PixelAt(20, 160), kBlue)) << "the sprite stretched over the whole screen";
    EXPECT_TRUE(Near(renderer->PixelAt(160, 160), kWhite));
    rt->object()->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(UiTest, TextWrapsInItsWidthAndMeasuresItsHeight) {
    RectTransform* rt = AddRect("Label");
    rt->sizeDelta = {1000, 200};
    auto* text = rt->object()->AddComponent<Text>();
    text->font = Sans();
    text->fontSize = 60;
    text->text = "";
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 0);
    text->text = "Another day";
    float one = text->PreferredHeight();
    EXPECT_GT(one, 50);
    EXPECT_LT(one, 100);
    text->text = "Another day\nanother roach";
    // A line break adds exactly one line height, with no extra gap between lines. The later checks
    // rely on this when they divide by the height of one line.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 2 * one);
    // Narrower: the same words need more lines; a word longer than the width is broken.
    text->text = "Another grey day begins with the alarm clock ringing";
    float wide = text->PreferredHeight();
    rt->sizeDelta = {300, 200};
    float narrow = text->PreferredHeight();
    EXPECT_GT(narrow, wide);
    EXPECT_NEAR(narrow / one, std::round(narrow / one), 1e-3) << "whole lines";
    // The width may not pass the rectangle's 300 units; the half unit is slack for rounding.
    EXPECT_LE(text->PreferredWidth(), 300.5f);
    // A line typed byte by byte may end inside a UTF-8 character: that piece is not shown yet.
    text->text = "day";
    float dayWidth = text->PreferredWidth();
    // These are the first two bytes of the three-byte ellipsis E2 80 A6. The width must stay that
    // of the whole characters before them, and grow once the third byte arrives.
    text->text = "day\xE2\x80";
    EXPECT_FLOAT_EQ(text->PreferredWidth(), dayWidth);
    text->text = "day\xE2\x80\xA6";
    EXPECT_GT(text->PreferredWidth(), dayWidth);
    // There is no space to wrap at, so the word itself has to be split to stay within 300 units.
    text->text = "Unbelievablyunbearablylongword";
    EXPECT_GE(text->PreferredHeight(), 2 * one);
    EXPECT_LE(text->PreferredWidth(), 300.5f);
}

TEST_F(UiTest, TextIsDrawnWhereItsAlignmentSays) {
    RectTransform* rt = AddRect("Label");
    rt->StretchToParent();
    auto* text = rt->object()->AddComponent<Text>();
    text->font = Sans();
    text->fontSize = 120;
    text->text = "Hi";
    text->alignment = TextAlignment::UpperLeft;
    Draw();
    // The boxes are corners of the 180 x 320 target, where the font is 120 / 6 = 20 pixels high.
    // Checking the opposite corner as well catches text that is drawn in both places or not moved.
    EXPECT_TRUE(Inked(0, 0, 60, 40));
    EXPECT_FALSE(Inked(120, 280, 180, 320));
    text->alignment = TextAlignment::LowerRight;
    Draw();
    EXPECT_FALSE(Inked(0, 0, 60, 40));
    EXPECT_TRUE(Inked(120, 280, 180, 320));
    text->alignment = TextAlignment::MiddleCenter;
    text->color = kRed;
    Draw();
    EXPECT_TRUE(Inked(60, 140, 120, 180));
    EXPECT_FALSE(Inked(0, 0, 180, 100));
    text->SetAlpha(0);
    Draw();
    EXPECT_FALSE(Inked(60, 140, 120, 180));
}

// A line typed a letter at a time redraws into the texture it has and keeps the lines above it:
// each step must look exactly like the same text drawn by a label that never showed another.
TEST_F(UiTest, TypedTextLooksLikeTheSameTextDrawnFresh) {
    // Both labels come from here with the same settings, so a difference in the picture can only
    // come from what the typed one showed before.
    auto label = [&](const std::string& name) {
        RectTransform* rt = AddRect(name);
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {-90, 600};
        auto* t = rt->object()->AddComponent<Text>();
        t->font = Sans();
        t->fontSize = 70;
        t->alignment = TextAlignment::UpperCenter;
        t->color = {0.9f, 0.85f, 0.8f, 1};
        return t;
    };
    Text* typed = label("Typed");
    const std::string line = "He counts the roaches on the wall, \"one, two\", and loses count.";
    std::vector<std::string> steps;
    // The line is plain ASCII, so cutting it after any byte leaves whole characters.
    for (size_t n = 1; n <= line.size(); ++n) steps.push_back(line.substr(0, n));
    // After the long line come a shorter one, nothing, and a single letter: ink left over from the
    // earlier text would show here.
    steps.push_back("Then a shorter one.");
    steps.push_back("");
    steps.push_back("A");
    for (const std::string& shown : steps) {
        typed->text = shown;
        Draw();
        std::vector<Uint8> got = FrameBytes(*renderer);
        // Disabled and not destroyed: the same component must go on to the next step with its
        // history, while the fresh label is drawn alone.
        typed->SetEnabled(false);
        Text* fresh = label("Fresh");
        fresh->text = shown;
        Draw();
        std::vector<Uint8> want = FrameBytes(*renderer);
        // Two empty captures would compare equal and pass without testing anything.
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(got == want) << "typed \"" << shown << "\"";
        fresh->object()->Destroy();
        // The step lets the destruction run its course before the typed label is drawn again, so
        // that the two never overlap in a captured frame.
        engine.Step(1.0f / 60);
        typed->SetEnabled(true);
    }
}

// The block fills only part of its texture; every pixel of the line, its last row and column
// too, comes out as SDL_ttf rasterised it.
TEST_F(UiTest, TextPixelsAreTheRasterisedLine) {
    RectTransform* rt = AddRect("Label");
    rt->StretchToParent();
    auto* text = rt->object()->AddComponent<Text>();
    text->font = Sans();
    text->fontSize = 120;  // 20 pixels on this target
    text->alignment = TextAlignment::UpperLeft;
    text->text = "Wall|";
    Draw();
    // Size 20 is the label's 120 units at the canvas scale of 1/6. The two sizes must be changed
    // together, or the glyphs no longer match.
    SDL_Surface* line = TTF_RenderUTF8_Blended(Sans()->AtSize(20), text->text.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(line, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the check on the converted copy, so that leaving the test there does not leak
    // the first surface.
    SDL_FreeSurface(line);
    ASSERT_NE(argb, nullptr);
    int worst = 0, lastInkedColumn = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4
            // pixels and not by the width.
            Uint32 px = static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
            int alpha = int(px >> 24);
            // The label starts at the target's upper left corner, so surface and target share
            // coordinates. White over black turns coverage into brightness, so one channel is
            // enough to compare with alpha.
            int got = int(std::lround(renderer->PixelAt(x, y).g * 255));
            worst = std::max(worst, std::abs(got - alpha));
            if (alpha > 128) lastInkedColumn = std::max(lastInkedColumn, x);
        }
    SDL_FreeSurface(argb);
    EXPECT_LE(worst, 2) << "white on black shows the glyphs' coverage";
    EXPECT_GT(lastInkedColumn, 0) << "the bar at the end is drawn";
}

TEST_F(UiTest, TextMeshLabelsSitInTheWorld) {
    Object* o = engine.CreateObject("Label");
    o->localPosition = {1, 2, 0};
    auto* label = o->AddComponent<TextMesh>();
    label->font = Sans();
    label->characterSize = 0.6f;
    label->text = "42";
    Vec2 size = label->Size();
    EXPECT_GT(size.x, 0.5f);
    EXPECT_LT(size.y, 1.0f);
    Draw();
    Vec2 s = engine.screen.WorldToScreen({1, 2});
    // Screen y counts from the bottom and pixel rows from the top, hence the subtraction from the
    // target's height.
    int cx = int(s.x), cy = kH - int(s.y);
    EXPECT_TRUE(Inked(cx - 10, cy - 8, cx + 10, cy + 8));
    EXPECT_FALSE(Inked(0, 0, 60, 60));
    label->alignment = TextAlignment::UpperLeft;  // hangs right and down from the point
    Draw();
    // The box stops 2 pixels short of the point, which leaves room for rounding and soft glyph
    // edges.
    EXPECT_FALSE(Inked(cx - 20, cy - 20, cx - 2, cy - 2));
    EXPECT_TRUE(Inked(cx, cy, cx + 20, cy + 20));
}

}  // namespace
