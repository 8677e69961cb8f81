// The browser backend's pieces that run natively: the motion events' axes and units, the finger
// stand-ins for missing sensors, the order in which saves reach lasting storage, and the bands a
// big picture is rasterised in between frames.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/browser_motion.h"
#include "engine/platform/desktop_sensors.h"
#include "engine/platform/save_sync.h"
#include "engine/render/svg_size.h"

namespace {

// Calls the engine's pieces directly, with no window, event queue or browser, so inputs and clock
// values come from the test itself. Motion conversion and picture cutting are plain functions
// checked on their results. The sensor tests share a fixture that hands finger events to the
// sensors, closes the frame's events and steps the engine, after which Input holds the reading to
// check. The save tests pass in flush counts and times by hand, and their calls build on one
// another, so their order matters.
constexpr float kG = 9.81f;

TEST(BrowserMotion, GivesThePhonesOwnAxesAndUnits) {
    struct Case {
        const char* what;
        double x, y, z;
        bool ios;
        eng::Vec3 game;
    } cases[] = {
        {"face up on a table", 0, 0, kG, false, {0, 0, -kG}},
        {"face up, iOS's sign", 0, 0, -kG, true, {0, 0, -kG}},
        {"right edge down", -kG, 0, 0, false, {kG, 0, 0}},
        {"right edge down, iOS", kG, 0, 0, true, {kG, 0, 0}},
        {"upright, top edge up", 0, kG, 0, false, {0, -kG, 0}},
    };
    // The expected vector is the browser's with its sign flipped, except on iOS, where it passes
    // through unchanged: (0, 9.81, 0) becomes (0, -9.81, 0), while iOS's (9.81, 0, 0) stays as it
    // is.
    for (const Case& c : cases) {
        const eng::Vec3 a = eng::AccelerationFromBrowser(c.x, c.y, c.z, c.ios);
        EXPECT_NEAR(a.x, c.game.x, 1e-5) << c.what;
        EXPECT_NEAR(a.y, c.game.y, 1e-5) << c.what;
        EXPECT_NEAR(a.z, c.game.z, 1e-5) << c.what;
    }
    // alpha turns about z, beta about x, gamma about y, in degrees per second.
    const eng::Vec3 r = eng::RotationRateFromBrowser(90, 180, -45);
    // The arguments come as alpha, beta, gamma but land in z, x, y: beta's 180 degrees gives pi in
    // x, gamma's -45 gives -pi/4 in y, alpha's 90 gives pi/2 in z.
    EXPECT_NEAR(r.x, eng::kPi, 1e-5);
    EXPECT_NEAR(r.y, -eng::kPi / 4, 1e-5);
    EXPECT_NEAR(r.z, eng::kPi / 2, 1e-5);
}

// The sensors are built on an Input that the engine owns. They are declared after the engine, so
// they are destroyed first, while that Input still exists.
class FingerStandIns : public ::testing::Test {
protected:
    FingerStandIns() {
        eng::EngineConfig c;
        c.echoLog = false;
        engine = std::make_unique<eng::Engine>(c);
        input = &engine->AddModule<eng::Input>();
        sensors = std::make_unique<eng::DesktopSensors>(*input);
        sensors->Open();
        sensors->SetFingerStandIns(true);
    }
    // Positions are fractions of the window, as SDL reports fingers. The default touch id just has
    // to differ from SDL_MOUSE_TOUCHID, which marks fingers SDL makes up from the mouse.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sensors->OnEvent(e, 540, 960);
    }
    // The sensors finish their frame before the engine steps, in the order a platform loop uses:
    // events first, then the step. Sixty frames make one simulated second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sensors->EndEvents(1.0f / 60);
            engine->Step(1.0f / 60);
        }
    }
    std::unique_ptr<eng::Engine> engine;
    eng::Input* input = nullptr;
    std::unique_ptr<eng::DesktopSensors> sensors;
};

TEST_F(FingerStandIns, OneFingerTiltsTwoFingersTurnTheMouseDoesNeither) {
    EXPECT_TRUE(input->SensorsEmulated());
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 1, 0.9f, 0.5f);
    Frames(60);
    // Full tilt is 35 degrees, so x settles near 0.574 * 9.81 = 5.63. The 60 frames give the tilt
    // time to get there.
    EXPECT_NEAR(input->Acceleration().x, std::sin(35.0f * eng::kDeg2Rad) * kG, 1e-3) << "a drag right lowers the right side";
    Finger(SDL_FINGERUP, 1, 0.9f, 0.5f);
    Frames(60);
    EXPECT_NEAR(input->Acceleration().x, 0, 1e-3) << "lifted, the phone levels again";

    // Both fingers go down before either moves; a move with one finger down would count as a tilt.
    Finger(SDL_FINGERDOWN, 1, 0.3f, 0.5f);
    Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f);
    Finger(SDL_FINGERMOTION, 1, 0.4f, 0.5f);
    Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f);
    Frames(1);
    EXPECT_GT(input->GyroRotationRate().y, 0) << "two fingers right turn the phone about its long axis";
    EXPECT_NEAR(input->Acceleration().x, 0, 1e-3) << "and do not tilt it";
    Finger(SDL_FINGERUP, 1, 0.4f, 0.5f);
    Finger(SDL_FINGERUP, 2, 0.7f, 0.5f);

    // This is the same 0.4 drag to the right that gave a full tilt above, now under the mouse's
    // touch id.
    Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Finger(SDL_FINGERMOTION, 0, 0.9f, 0.5f, SDL_MOUSE_TOUCHID);
    Frames(30);
    EXPECT_NEAR(input->Acceleration().x, 0, 1e-3) << "the mouse's finger is the mouse: its buttons tilt";
}

TEST_F(FingerStandIns, RealReadingsTakeOverFromTheStandIns) {
    sensors->FeedDeviceAcceleration(eng::Vec3(0, -kG, 0));
    EXPECT_TRUE(input->SensorsEmulated()) << "the gyroscope is still a stand-in";
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 1, 0.9f, 0.5f);
    Frames(30);
    EXPECT_NEAR(input->Acceleration().y, -kG, 1e-3) << "a finger no longer tilts a phone that tilts";
    EXPECT_NEAR(input->Acceleration().x, 0, 1e-3);
    sensors->FeedDeviceRotationRate(eng::Vec3(0, 0, 1));
    EXPECT_FALSE(input->SensorsEmulated());
}

// AfterFrame takes the running count of flushes and the time in seconds, and returns true when the
// caller must start a store. Stored reports how that store ended.
TEST(SaveSync, EveryFlushIsStoredInOrderOneStoreAtATime) {
    eng::SaveSync s;
    EXPECT_FALSE(s.AfterFrame(0, 0)) << "nothing written, nothing to store";
    EXPECT_FALSE(s.Holding(0));
    EXPECT_TRUE(s.AfterFrame(1, 1)) << "a checkpoint: its store starts at once";
    EXPECT_TRUE(s.Holding(1.1)) << "and the game waits for it";
    EXPECT_FALSE(s.AfterFrame(2, 1.2)) << "a second flush meanwhile waits for the first store";
    EXPECT_FALSE(s.AfterFrame(2, 1.3));
    s.Stored(true, 1.4);
    // The store that just ended was started at count 1, and count 2 has been seen since, so the
    // hold goes on until a store started for count 2 succeeds.
    EXPECT_TRUE(s.Holding(1.4)) << "the second flush is not stored yet";
    EXPECT_TRUE(s.AfterFrame(2, 1.4)) << "its store follows the first";
    s.Stored(true, 1.5);
    EXPECT_FALSE(s.AfterFrame(2, 1.6));
    EXPECT_FALSE(s.Holding(1.6));

    EXPECT_TRUE(s.AfterFrame(3, 2));
    s.Stored(false, 2.1);
    EXPECT_EQ(s.Failures(), 1);
    EXPECT_FALSE(s.Holding(2.1)) << "a failed store holds nothing: the next flush tries again";
    EXPECT_TRUE(s.AfterFrame(4, 3));
    // The hold is limited in time from the store's start at 3, but running out of it does not end
    // the store: that takes a call to Stored.
    EXPECT_TRUE(s.Holding(3 + eng::SaveSync::kMaxHoldSeconds - 0.1));
    EXPECT_FALSE(s.Holding(3 + eng::SaveSync::kMaxHoldSeconds + 0.1)) << "storage that never answers freezes nothing";
    EXPECT_TRUE(s.Storing()) << "though the store still runs";
}

// A big picture made in bands of rows is the picture made in one go, but for the smoothing of long edges.
TEST(SvgBand, BandsPutTogetherAreTheWholePicture) {
    const std::string svg =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"300\" viewBox=\"0 0 200 300\">"
        "<rect x=\"10\" y=\"10\" width=\"180\" height=\"280\" fill=\"#f36565\"/>"
        "<circle cx=\"100\" cy=\"150\" r=\"77.3\" fill=\"#2a2c2e\"/>"
        "<path d=\"M0 0 L200 300 L0 300 Z\" fill=\"#e8e4da\" opacity=\"0.5\"/></svg>";
    const int w = 160, h = 240;
    // A height of 0 lets SDL_image derive it from the picture's shape: 160 * 300 / 200 = 240.
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(svg.data(), int(svg.size())), w, 0);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->h, h);
    const double unitsPerPixel = 200.0 / w;
    int far = 0, total = 0;
    // 37 does not divide 240, so the last band starts at row 222 with 18 rows. Bands also start at
    // fractional heights: row 37 is 37 * 1.25 = 46.25 units down.
    for (int top = 0; top < h; top += 37) {
        const int rows = std::min(37, h - top);
        auto band = eng::SvgBand(svg, top * unitsPerPixel, rows * unitsPerPixel);
        ASSERT_TRUE(band);
        SDL_Surface* piece = IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(band->data(), int(band->size())), w, 0);
        ASSERT_TRUE(piece);
        // Rounding may make a piece taller than asked, so just its first rows are compared.
        ASSERT_GE(piece->h, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w * 4; ++x) {
                // Rows are found by pitch, since a surface may pad them beyond the w * 4 bytes of
                // pixels.
                const int a = static_cast<Uint8*>(whole->pixels)[(top + y) * whole->pitch + x];
                const int b = static_cast<Uint8*>(piece->pixels)[y * piece->pitch + x];
                ++total;
                if (std::abs(a - b) > 32) ++far;
            }
        SDL_FreeSurface(piece);
    }
    SDL_FreeSurface(whole);
    // Long edges may differ by a fraction of a pixel's smoothing (the rasteriser steps along an edge
    // from where the picture starts); nothing more than that.
    EXPECT_LT(far, total / 200) << "bands do not line up";
}

TEST(SvgBand, RefusesWhatCannotBeCutByMovingTheView) {
    EXPECT_FALSE(eng::SvgBand("<svg width=\"100\" height=\"100\" viewBox=\"0 0 50 100\"></svg>", 0, 10)) << "stretched";
    EXPECT_FALSE(eng::SvgBand("<svg viewBox=\"0 0 50 100\"></svg>", 0, 10)) << "no plain size";
    EXPECT_FALSE(eng::SvgBand("<svg width=\"10em\" height=\"10em\"></svg>", 0, 1));
    EXPECT_FALSE(eng::SvgBand("<rect/>", 0, 1));
    auto b = eng::SvgBand("<svg width='100' height='100' id='x'><g/></svg>", 25, 10);
    ASSERT_TRUE(b);
    // With no viewBox the size stands in for it. The old width and height are dropped, other
    // attributes stay, and the new view starts at 25 and is 10 high, at the same scale.
    EXPECT_EQ(*b, "<svg id='x' width=\"100\" height=\"10\" viewBox=\"0 25 100 10\"><g/></svg>");
}

}  // namespace
