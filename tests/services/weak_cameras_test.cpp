// The letterboxing keeps its cameras weakly: either can go with its object (another root, another
// engine) and the next screen change finds out instead of reaching into what is gone.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "services/aspect_utility_enhanced.h"
#include "services_fixture.h"

namespace {

// The bars' camera as the engine has it, or null.
eng::Camera* LiveBars(GameHarness& h) {
    for (eng::Camera* c : h.engine().FindComponents<eng::Camera>())
        if (c->object()->name == "BackgroundCam" && !c->object()->DestroyRequested()) return c;
    return nullptr;
}

void Screen(GameHarness& h, int w, int hgt) {
    h.engine().screen.width = w;
    h.engine().screen.height = hgt;
    h.Step();
}

}  // namespace

// The bars' camera destroyed from outside, then a screen that needs bars again: new bars are made.
// A run that ends with bars up and a second run (its own engine) with a screen that needs none:
// nothing of the first run is touched.
TEST(AspectUtilityEnhanced, GoneCamerasAreNoticed) {
    {
        GameHarness h(Quiet());
        AspectUtilityEnhanced::_landscapeModeOnly = false;
        Screen(h, 1200, 960);
        eng::Camera* bars = LiveBars(h);
        ASSERT_NE(bars, nullptr);
        bars->object()->Destroy();
        h.Step();
        EXPECT_EQ(AspectUtilityEnhanced::backgroundCam.Get(), nullptr) << "the gone camera reads as none";
        Screen(h, 500, 1000);
        EXPECT_NE(LiveBars(h), nullptr) << "a screen that needs bars gets them again";
        EXPECT_EQ(AspectUtilityEnhanced::backgroundCam.Get(), LiveBars(h));
    }
    EXPECT_EQ(AspectUtilityEnhanced::backgroundCam.Get(), nullptr) << "kept past its engine";
    EXPECT_EQ(AspectUtilityEnhanced::cam.Get(), nullptr) << "kept past its engine";
    GameHarness h(Quiet());
    Screen(h, 540, 960);
    ASSERT_NE(AspectUtilityEnhanced::cam.Get(), nullptr);
    EXPECT_EQ(LiveBars(h), nullptr);
    AspectUtilityEnhanced::_landscapeModeOnly = true;
}
