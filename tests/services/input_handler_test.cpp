// The click catcher: one-shot handlers, the last one's sequence only, and presses passing through
// while it is disabled. Every press is a real tap through eng::Input.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "harness/game_harness.h"
#include "services_fixture.h"
#include "services/input_handler.h"

namespace {


// Counts the presses on its own collider.
struct PressCounter : eng::Component {
    int presses = 0;
    void OnPointerDown() override { ++presses; }
};

// A sequence that notes that it ran.
eng::Routine Mark(int* counter) {
    // The count rises when the sequence is first run, not when Mark is called. This lets a test
    // tell a handler that was called from a sequence that was started.
    ++*counter;
    co_await eng::NextFrame();
}

}  // namespace

TEST(InputHandler, APressStartsOnlyTheLastHandlersSequenceAndEmptiesTheList) {
    GameHarness h(Quiet());
    h.Step();
    InputHandler* catcher = InputHandler::Instance;
    EXPECT_FALSE(catcher->IsEnabled()) << "starts disabled";
    catcher->Enable();
    int first = 0, second = 0, calls = 0;
    // Both sequences get their own counter while the handlers share calls, so the test can see
    // separately that both handlers ran and that just one sequence did.
    InputHandler::Add(catcher, [&] { ++calls; return Mark(&first); });
    InputHandler::Add(catcher, [&] { ++calls; return Mark(&second); });
    h.Tap({1, 2});
    h.Step();
    EXPECT_EQ(calls, 2) << "every handler is called";
    EXPECT_EQ(first, 0) << "the earlier sequence is dropped unstarted";
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(InputHandler::Click.empty());
    // These steps let the started sequence get past its one-frame wait before the next tap.
    h.Step(2);
    h.Tap({1, 2});
    h.Step();
    EXPECT_EQ(second, 1) << "a consumed handler does not run twice";
    EXPECT_TRUE(catcher->IsEnabled()) << "a press with nothing to run leaves the catcher enabled";
}

TEST(InputHandler, SetReplacesTheListAndADeadOwnersHandlersAreDropped) {
    GameHarness h(Quiet());
    h.Step();
    InputHandler* catcher = InputHandler::Instance;
    catcher->Enable();
    int kept = 0, dropped = 0;
    eng::Object* owner = h.engine().CreateObject("Owner");
    auto* c = owner->AddComponent<PressCounter>();
    InputHandler::Add(catcher, [&] { return Mark(&dropped); });
    // Set discards the handler added just above, even though it has the same owner, so the size is
    // 1 and not 2.
    InputHandler::Set(catcher, [&] { return Mark(&kept); });
    ASSERT_EQ(InputHandler::Click.size(), 1u);
    // This handler belongs to the component on the object that is about to be destroyed. Nobody
    // removes it by hand; the list has to shed it once the owner is gone.
    InputHandler::Add(c, [&] { return Mark(&dropped); });
    owner->Destroy();
    h.Step();
    ASSERT_EQ(InputHandler::Click.size(), 1u);
    // The tap shows that the survivor is the handler from Set: a list of size 1 alone would not
    // tell which one was left.
    h.Tap({0, 0});
    h.Step();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(InputHandler, WhileDisabledPressesReachTheSceneBeneath) {
    GameHarness h(Quiet());
    h.Step();
    eng::Object* button = h.engine().CreateObject("Button", h.CurrentScene());
    button->AddComponent<eng::BoxCollider2D>();
    auto* counter = button->AddComponent<PressCounter>();
    h.Step();
    h.Tap({0, 0});
    h.Step(2);
    // This first tap proves that the button can be hit at this point, so the unchanged count after
    // Enable can be put down to the catcher alone.
    EXPECT_EQ(counter->presses, 1);
    InputHandler::Instance->Enable();
    h.Tap({0, 0});
    h.Step(2);
    EXPECT_EQ(counter->presses, 1) << "the enabled catcher is in front of everything";
}
