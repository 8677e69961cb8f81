// Tweens of render properties: fades, colours, material numbers and rectangle sizes, on game
// time, owned by the component's object.
#include "render_fixture.h"

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/rect_transform.h"
#include "engine/render/render_tweens.h"
#include "engine/render/text.h"
#include "engine/tween/tweens.h"

using namespace eng;
using namespace render_test;

namespace {

// Runs tweens on render properties and reads the values part way and after the end. The fixture
// adds the Tweens module before a test starts a tween, and StepFor then moves game time on in
// frames of 1/60 second. Values are read straight from the component; Draw is called just where
// the fade must also show in pixels.
constexpr float kFrame = 1.0f / 60;

class RenderTweenTest : public RenderTest {
protected:
    RenderTweenTest() { engine.AddModule<Tweens>(); }
    void StepFor(float seconds) {
        // Rounded, not truncated: 0.25 s is 15 frames, and a float quotient a hair under 15 would
        // otherwise lose one.
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) engine.Step(kFrame);
    }
};

TEST_F(RenderTweenTest, SpriteFadesOutOverItsDuration) {
    auto* r = AddSprite("Ghost", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0});
    bool done = false;
    tw::Alpha(r, 0, 0.5f).OnComplete([&] { done = true; });
    StepFor(0.25f);
    EXPECT_NEAR(r->Alpha(), 0.5f, 0.02f);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0.5f, 0.5f, 1}, 0.05f));
    StepFor(0.25f);
    EXPECT_FLOAT_EQ(r->Alpha(), 0);
    EXPECT_TRUE(done);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
}

TEST_F(RenderTweenTest, ColourAndFlashAmountTween) {
    auto* r = AddSprite("Blink", Sprite::SolidColor(32, 32, kWhite, 32), {0, 0, 0});
    tw::ColorTo(r, kRed, 0.2f);
    tw::MaterialFloat(r, "_FlashAmount", 1, 0.2f);
    StepFor(0.1f);
    // White and red differ in green and blue, so green shows the progress: half way from 1 to 0.
    EXPECT_NEAR(r->color.g, 0.5f, 0.05f);
    EXPECT_NEAR(r->GetFloat("_FlashAmount"), 0.5f, 0.05f);
    StepFor(0.2f);
    EXPECT_EQ(r->color, kRed);
    EXPECT_FLOAT_EQ(r->GetFloat("_FlashAmount"), 1);
}

TEST_F(RenderTweenTest, ScreenElementsFadeAndRectanglesResize) {
    Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* box = engine.CreateObject("Box", canvas);
    auto* rt = box->AddComponent<RectTransform>();
    rt->sizeDelta = {0, 0};
    auto* img = box->AddComponent<Image>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    tw::SizeDelta(rt, {0, 300}, 0.2f).SetEase(tw::Ease::OutSine);
    tw::AnchoredPosition(rt, {0, -150}, 0.2f);
    tw::Alpha(img, 0.25f, 0.2f);
    tw::Alpha(group, 0.5f, 0.2f);
    StepFor(0.1f);
    // Sine of 45 degrees is 0.707, so the height is about 212 of 300; a linear tween would be at
    // 150.
    EXPECT_GT(rt->sizeDelta.y, 150) << "ease-out sine is past half way at half time";
    StepFor(0.15f);
    EXPECT_EQ(rt->sizeDelta, (Vec2{0, 300}));
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, -150}));
    EXPECT_FLOAT_EQ(img->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
}

TEST_F(RenderTweenTest, TweensDieWithTheirObject) {
    auto* r = AddSprite("Doomed", Sprite::SolidColor(4, 4, kWhite), {0, 0, 0});
    tw::Tween t = tw::Alpha(r, 0, 1);
    StepFor(0.1f);
    EXPECT_TRUE(t.IsActive());
    r->object()->Destroy();
    // The tween had 0.9 s left, so only the loss of its object can have ended it. The handle t
    // outlives both and may still be asked.
    StepFor(0.1f);
    EXPECT_FALSE(t.IsActive());
    // The cast gives the null pointer a type, which picks the overload.
    EXPECT_FALSE(tw::Alpha(static_cast<SpriteRenderer*>(nullptr), 0, 1).Valid());
}

}  // namespace
