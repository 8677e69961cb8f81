// Letterboxing for other screen shapes, and the drag strips' limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/camera.h"
#include "services/aspect_utility_enhanced.h"
#include "services/scroll_x_script.h"
#include "services/scroll_y_script.h"
#include "services_fixture.h"

// Every row shares the static camera and the static landscape flag, so each pass writes the screen
// size and the flag before it calls SetCamera. Nothing carries over from the row before except the
// cameras themselves.
TEST(AspectUtilityEnhanced, ViewportByScreenShape) {
    GameHarness h(Quiet());
    h.Step();
    ASSERT_NE(AspectUtilityEnhanced::cam, nullptr);
    EXPECT_TRUE(h.LogContains("Setting the main camera Main Camera"));
    struct Case {
        int w, h;
        bool landscapeOnly;
        eng::Rect viewport;
        bool bars;
    };
    // The expected numbers follow from a 9:16 picture, 0.5625 wide for a height of 1. At 500x1000
    // the screen's shape is 0.5, so the height is 0.5 / 0.5625 = 0.8889 and half of the rest,
    // 0.0556, goes below. At 1200x960 the shape is 1.25, so the width is 0.5625 / 1.25 = 0.45 with
    // 0.275 on each side. The landscape row divides 1920 by 1080, which gives 0.5625 / 1.7778 =
    // 0.3164.
    const Case cases[] = {
        {540, 960, false, {0, 0, 1, 1}, false},
        {565, 1000, false, {0, 0, 1, 1}, false},                       // 0.565 cuts to 0.56 too
        {500, 1000, false, {0, 0.0556f, 1, 0.8889f}, true},            // too narrow: bars top and bottom
        {1080, 1920, true, {0.3418f, 0, 0.3164f, 1}, true},            // upright, measured as landscape
        {1200, 960, false, {0.275f, 0, 0.45f, 1}, true},               // too wide: bars left and right
    };
    for (const Case& c : cases) {
        h.engine().screen.width = c.w;
        h.engine().screen.height = c.h;
        AspectUtilityEnhanced::_landscapeModeOnly = c.landscapeOnly;
        AspectUtilityEnhanced::SetCamera();
        eng::Rect v = AspectUtilityEnhanced::cam->viewport;
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.viewport.w, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.viewport.h, 1e-3) << c.w << "x" << c.h;
        eng::Camera* bg = AspectUtilityEnhanced::backgroundCam;
        ASSERT_EQ(bg != nullptr, c.bars) << c.w << "x" << c.h;
        if (bg) {
            EXPECT_EQ(bg->object()->name, "BackgroundCam");
            EXPECT_EQ(bg->backgroundColor, (eng::Color{0.1647f, 0.1725f, 0.1803f, 1}));
            // A mask of 0 selects no layer, so this camera adds nothing but its background colour,
            // and the very low depth keeps it behind the main camera.
            EXPECT_EQ(bg->cullingMask, 0);
            EXPECT_LT(bg->depth, -2e9f);
        }
    }
}

namespace {

// A finger swiping from one world point to another within frames, released there.
void Swipe(GameHarness& h, eng::Vec2 from, eng::Vec2 to, int frames) { h.Drag(from, to, frames); }

}  // namespace

TEST(ScrollScripts, HorizontalStripGlidesAtMostItsTimeAndStaysInItsRange) {
    GameHarness h(Quiet());
    h.Step();
    eng::Object* strip = h.engine().CreateObject("Cages", h.CurrentScene());
    auto* scroll = strip->AddComponent<ScrollXScript>();
    scroll->ClampedPos = 8;
    h.Step();
    Swipe(h, {2, 0}, {-2.5f, 0}, 3);
    double released = h.Time();
    float minX = 0, maxX = -8;
    bool glided = false;
    while (h.Time() - released < 4) {
        h.Step();
        float x = strip->Position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (scroll->inertia) {
            glided = true;
            EXPECT_LE(h.Time() - released, 2.5 + 3 * GameHarness::kFrame);
        }
    }
    EXPECT_TRUE(glided);
    EXPECT_GE(minX, -8.0f);
    EXPECT_LE(maxX, 0.0f);
    EXPECT_FALSE(scroll->inertia);

    // A slow drag (steps of 0.1 or less) stops dead on release.
    Swipe(h, {0, 0}, {0.05f, 0}, 20);
    h.Step();
    float after = strip->Position().x;
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(strip->Position().x, after);
    EXPECT_FALSE(scroll->inertia);

    // A row no longer than the screen (a limit below 0) stays at 0.
    Swipe(h, {0, 0}, {3, 0}, 10);
    h.RunFor(1);
    scroll->ClampedPos = -1;
    for (float by : {3.0f, -3.0f}) {
        Swipe(h, {0, 0}, {by, 0}, 10);
        h.RunFor(1);
        EXPECT_FLOAT_EQ(strip->Position().x, 0.0f) << "a short row does not scroll";
    }
}

TEST(ScrollScripts, VerticalStripNeverGoesBelowFour) {
    GameHarness h(Quiet());
    h.Step();
    eng::Object* strip = h.engine().CreateObject("Friends", h.CurrentScene());
    strip->SetPosition(eng::Vec3(0, 6, 0));
    auto* scroll = strip->AddComponent<ScrollYScript>();
    scroll->ClampedPos = 20;
    h.Step();
    float lowest = 100;
    Swipe(h, {0, 4}, {0, -4}, 2);
    for (int i = 0; i < 240; ++i) {
        h.Step();
        lowest = std::min(lowest, strip->Position().y);
    }
    EXPECT_GE(lowest, 4.0f);
    EXPECT_FLOAT_EQ(strip->Position().y, 4.0f) << "a hard swipe down ends at the limit";

    // Three friends: a limit of 3 x 1.375 - 5 = -0.875, below the lowest y. The list stays put.
    scroll->ClampedPos = 3 * 1.375f - 5;
    for (float by : {3.0f, -3.0f}) {
        Swipe(h, {0, 0}, {0, by}, 10);
        h.RunFor(1);
        EXPECT_FLOAT_EQ(strip->Position().y, 4.0f) << "a list shorter than the screen does not scroll";
    }
}

namespace {

// The refresh rates and screens the strips must behave the same on.
struct Device {
    const char* name;
    float frame;
    int width, height;
};
const Device kDevices[] = {
    {"60 Hz, 540 x 960", 1.0f / 60, 540, 960},
    {"144 Hz, 540 x 960", 1.0f / 144, 540, 960},
    {"60 Hz, 1080 x 1920", 1.0f / 60, 1080, 1920},
    {"144 Hz, 1080 x 1920", 1.0f / 144, 1080, 1920},
};

// A finger on a strip: it goes down, moves `by` in world units over `seconds`, rests `hold`
// seconds, and lifts. Where the strip was when the finger lifted and where it came to rest.
struct Scrolled {
    float lifted = 0, rest = 0;
    double glide = 0;  // seconds from the lift until the strip stood still
};

Scrolled ScrollOn(const Device& d, bool vertical, float by, double seconds, double hold) {
    GameHarness::Config c = Quiet();
    c.frame = d.frame;
    c.screenWidth = d.width;
    c.screenHeight = d.height;
    GameHarness h(c);
    h.Step();
    eng::Object* strip = h.engine().CreateObject("Strip", h.CurrentScene());
    ScrollScriptBase* scroll = nullptr;
    if (vertical) {
        strip->SetPosition(eng::Vec3(0, 6, 0));
        scroll = strip->AddComponent<ScrollYScript>();
    } else {
        scroll = strip->AddComponent<ScrollXScript>();
    }
    scroll->ClampedPos = 30;
    h.Step();
    auto along = [&] { return vertical ? strip->Position().y : strip->Position().x; };
    float start = along();
    eng::Vec2 from{0.5f, -1}, dir = vertical ? eng::Vec2{0, 1} : eng::Vec2{1, 0};
    h.Down(from);
    h.Step();
    const int moves = h.Frames(seconds);
    for (int i = 1; i <= moves; ++i) {
        h.MoveTo(from + dir * (by * float(i) / float(moves)));
        h.Step();
    }
    if (hold > 0) h.Step(h.Frames(hold));
    h.Up(from + dir * by);
    h.Step();
    Scrolled out;
    out.lifted = along() - start;
    double lifted = h.Time();
    float last = along();
    while (h.Time() - lifted < 4) {
        h.Step();
        if (along() != last) out.glide = h.Time() - lifted;
        last = along();
    }
    out.rest = along() - start;
    return out;
}

}  // namespace

// The strip follows the finger one to one in world units and glides on by the second: the same
// drag moves it as far, and the same flick glides as far and as long, at 60 and 144 Hz and on a
// small and a large screen. A slow drag, or a flick held still before the lift, does not glide.
TEST(ScrollScripts, FollowTheFingerAndGlideAlikeOnEveryDevice) {
    struct Case {
        const char* what;
        bool vertical;
        float by;  // the finger's way, world units
        double seconds, hold;
        float followed;  // where the strip is at the lift: by, or an end (x at most 0; y, from 6, at least 4)
        bool glides;
    };
    const Case cases[] = {
        {"a slow drag left", false, -1.5f, 1, 0, -1.5f, false},
        {"a slow drag up", true, 1.5f, 1, 0, 1.5f, false},
        {"a flick left", false, -3, 0.25, 0, -3, true},
        {"a flick right, against the end", false, 3, 0.25, 0, 0, false},
        {"a flick up", true, 3, 0.25, 0, 3, true},
        {"a flick down, against the end", true, -3, 0.25, 0, -2, false},
        {"a flick held still before the lift", false, -3, 0.25, 0.25, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Scrolled> first;
        for (const Device& d : kDevices) {
            SCOPED_TRACE(d.name);
            Scrolled s = ScrollOn(d, c.vertical, c.by, c.seconds, c.hold);
            EXPECT_NEAR(s.lifted, c.followed, 1e-3f) << "one to one with the finger";
            if (c.glides) {
                EXPECT_GT(std::fabs(s.rest - s.lifted), 1.0f) << "glides on after the flick";
                EXPECT_GT(s.rest * c.by, 0.0f) << "the way the finger went";
            } else {
                EXPECT_NEAR(s.rest, s.lifted, 1e-4f) << "stops where the finger lifted";
            }
            if (!first) {
                first = s;
                continue;
            }
            EXPECT_NEAR(s.rest, first->rest, 0.02f) << "as far as on " << kDevices[0].name;
            EXPECT_NEAR(s.glide, first->glide, 0.05) << "as long as on " << kDevices[0].name;
        }
    }
}
