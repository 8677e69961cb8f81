/*
 * Drives tweens on object transforms, paths and plain values, and checks where they stand partway
 * and at the end. The transform tweens run from one table: a row makes a tween and reads the state
 * back in the space that tween works in, so a single loop can compare start, half and end. Path
 * and value tweens have tests of their own, with expected points worked out by hand. Time passes
 * only through Frames, at 60 frames to the second, so a one-second tween is half done after 30.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace eng;
using tween_test::TweenTest;

namespace {

using Reading = std::vector<float>;

// One row of the table. The reader and the expected end must have the same number of values, in
// the same order.
struct TargetCase {
    const char* name;
    std::function<tw::Tween(Object*)> make;  // a 1 s tween
    std::function<Reading(Object*)> read;    // the state in the space the tween works in
    Reading end;                             // NAN: must stay as it was
};

// World and local readers are kept apart because a tween that wrote its value in the wrong space
// would still look right through the wrong reader.
Reading World(Object* o) { return {o->Position().x, o->Position().y, o->Position().z}; }
Reading Local(Object* o) { return {o->localPosition.x, o->localPosition.y, o->localPosition.z}; }
Reading Scales(Object* o) { return {o->localScale.x, o->localScale.y}; }
Reading WorldAngle(Object* o) { return {o->Rotation()}; }
Reading LocalAngle(Object* o) { return {o->localRotation}; }

// NAN is unequal even to itself, so this marker has to be tested with std::isnan, not with ==.
constexpr float kKeep = NAN;

const std::vector<TargetCase>& Cases() {
    // Angles are plain numbers, not directions: 540 must read back as 540, and LocalRotate goes
    // from 10 to -180 through -85 at half time, with no wrapping and no shorter way round.
    static const std::vector<TargetCase> cases = {
        {"Move", [](Object* o) { return tw::Move(o, {5, -5, 2}, 1); }, World, {5, -5, 2}},
        {"MoveX", [](Object* o) { return tw::MoveX(o, 5, 1); }, World, {5, kKeep, kKeep}},
        {"MoveY", [](Object* o) { return tw::MoveY(o, 5, 1); }, World, {kKeep, 5, kKeep}},
        {"MoveZ", [](Object* o) { return tw::MoveZ(o, 5, 1); }, World, {kKeep, kKeep, 5}},
        {"LocalMove", [](Object* o) { return tw::LocalMove(o, {5, -5, 2}, 1); }, Local, {5, -5, 2}},
        {"LocalMoveX", [](Object* o) { return tw::LocalMoveX(o, 5, 1); }, Local, {5, kKeep, kKeep}},
        {"LocalMoveY", [](Object* o) { return tw::LocalMoveY(o, 5, 1); }, Local, {kKeep, 5, kKeep}},
        {"LocalMoveZ", [](Object* o) { return tw::LocalMoveZ(o, 5, 1); }, Local, {kKeep, kKeep, 5}},
        {"Scale uniform", [](Object* o) { return tw::Scale(o, 3.0f, 1); }, Scales, {3, 3}},
        {"Scale vector", [](Object* o) { return tw::Scale(o, Vec2(3, 0), 1); }, Scales, {3, 0}},
        {"ScaleX", [](Object* o) { return tw::ScaleX(o, 3, 1); }, Scales, {3, kKeep}},
        {"ScaleY", [](Object* o) { return tw::ScaleY(o, 3, 1); }, Scales, {kKeep, 3}},
        {"Rotate", [](Object* o) { return tw::Rotate(o, 540, 1); }, WorldAngle, {540}},
        {"LocalRotate", [](Object* o) { return tw::LocalRotate(o, -180, 1); }, LocalAngle, {-180}},
    };
    return cases;
}

}  // namespace

TEST_F(TweenTest, EachTransformTweenDrivesItsOwnPartInItsOwnSpace) {
    for (const TargetCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Under a moved, turned and scaled parent, world and local values differ.
        Object* parent = engine.CreateObject("Parent");
        parent->localPosition = {1, 2, 0.5f};
        parent->localRotation = 30;
        parent->localScale = {2, 2};
        Object* o = engine.CreateObject("Child", parent);
        o->localPosition = {1, 1, 0.25f};
        o->localRotation = 10;
        // The two axes start apart, so a uniform scale to 3 must run each from its own start: at
        // half time x is 1.75 and y is 2.25.
        o->localScale = {0.5f, 1.5f};
        const Reading start = c.read(o);
        // The handle is dropped at once; the tween runs on without it.
        c.make(o);
        Frames(30);
        Reading half = c.read(o);
        Frames(30);
        Reading end = c.read(o);
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // this size.
        ASSERT_EQ(end.size(), c.end.size());
        for (size_t i = 0; i < end.size(); ++i) {
            SCOPED_TRACE(i);
            if (std::isnan(c.end[i])) {
                // Under a parent turned by 30 degrees, a move along world x changes both local x
                // and local y. The untouched world axes are therefore recomputed, and are compared
                // with a tolerance.
                EXPECT_NEAR(half[i], start[i], 1e-4f);
                EXPECT_NEAR(end[i], start[i], 1e-4f);
            } else {
                // No ease is set and the default is linear, so half the time gives the mean of
                // start and end.
                EXPECT_NEAR(half[i], (start[i] + c.end[i]) / 2, 1e-3f);
                EXPECT_NEAR(end[i], c.end[i], 1e-4f);
            }
        }
        EXPECT_FALSE(tw::IsTweening(o));
        parent->Destroy();
        // Destruction is carried out during a step, so this frame clears the pair away before the
        // next row builds its own.
        Frames(1);
    }
}

TEST_F(TweenTest, BezierPathPassesItsMidpointAndEndsOnItsLastPoint) {
    Object* o = engine.CreateObject("Lid");
    int completed = 0;
    tw::Path(o, {{0, 0, 0}, {0, 1, 1.0f / 3}, {2, 1, 2.0f / 3}, {2, 0, 1}}, 1.0f).OnComplete([&] { ++completed; });
    Frames(30);
    // By symmetry the half-length point of this arch is its parameter midpoint.
    EXPECT_NEAR(o->Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(o->Position().y, 0.75f, 1e-3f);
    EXPECT_NEAR(o->Position().z, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(o->Position(), Vec3(2, 0, 1));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, BezierPathMovesAtConstantSpeedOverUnequalSegments) {
    Object* o = engine.CreateObject("Key");
    // Two straight segments along x, 1 and 3 units long: by parameter the midpoint would be x = 1.
    tw::Path(o, {{0, 0}, {1.0f / 3, 0}, {2.0f / 3, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1.0f);
    Frames(15);
    // A quarter of the time covers a quarter of the 4 units, which is x = 1. By parameter it would
    // be the middle of the first segment, x = 0.5.
    EXPECT_NEAR(o->Position().x, 1.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(o->Position().x, 2.0f, 1e-3f);
}

TEST_F(TweenTest, LocalRelativePathStartsWhereTheObjectStandsAndOvershootIsClamped) {
    Object* parent = engine.CreateObject("Office");
    parent->localScale = {2, 2};
    Object* o = engine.CreateObject("Colleague", parent);
    o->localPosition = {1, 1, 0};
    tw::LocalPath(o, {{0, 0}, {0, 0}, {2.1f, 0.5f}, {2.1f, -0.5f}}, 1.0f).SetRelative().SetEase(tw::Ease::OutBack);
    float maxX = 0;
    // Each frame is looked at because an overshoot would show only during the move, not in the
    // final position.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        maxX = std::max(maxX, o->localPosition.x);
    }
    EXPECT_LE(maxX, 3.1f);
    // The points are offsets from the start (1, 1): x ends at 1 + 2.1 and y at 1 - 0.5.
    EXPECT_EQ(o->localPosition.x, 3.1f);
    EXPECT_EQ(o->localPosition.y, 0.5f);
}

TEST_F(TweenTest, APathWithAWrongPointCountIsRefusedWithAClearError) {
    Object* o = engine.CreateObject("Pill");
    tw::Tween t = tw::Path(o, {{0, 0}, {1, 1}, {2, 2}}, 1.0f);
    // Valid counts are 4, 7, 10 and so on. A refused path gives back an empty handle and starts
    // nothing.
    EXPECT_FALSE(t.Valid());
    ASSERT_FALSE(engine.LogLines().empty());
    EXPECT_EQ(engine.LogLines().back(),
              "ERROR: tween Path on \"Pill\": 3 points given, a cubic Bezier path needs 1 + 3 per segment");
    EXPECT_FALSE(tw::IsTweening(o));
}

TEST_F(TweenTest, ValueTweensHandEachUpdateToTheCallbackAndToReadsTheStartLate) {
    Object* bar = engine.CreateObject("Bar");
    Color seen;
    // The callbacks hold references to the test's locals, which works because the engine is
    // stepped only while those locals exist.
    tw::Value(bar, Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1), 1.0f, [&](Color c) { seen = c; });
    struct Panel {
        Vec2 size{100, 40};
        float alpha = 1;
    } panel;
    tw::To(bar, [&] { return panel.size; }, [&](Vec2 v) { panel.size = v; }, Vec2(0, 0), 0.5f)
        .SetEase(tw::Ease::InSine);
    tw::To(bar, [&] { return panel.alpha; }, [&](float a) { panel.alpha = a; }, 0.0f, 0.5f).SetDelay(0.5f);
    Frames(29);
    panel.alpha = 0.5f;  // the fade reads its start only when its delay has passed
    Frames(1);
    EXPECT_NEAR(seen.r, 0.5f, 1e-4f);
    EXPECT_NEAR(seen.g, 0.25f, 1e-4f);
    EXPECT_NEAR(seen.a, 0.5f, 1e-4f);
    EXPECT_EQ(panel.size, Vec2(0, 0));
    Frames(15);
    // Half of the way from 0.5 to 0. Had the start been read when the tween was made, alpha would
    // run from 1 and be 0.5 here.
    EXPECT_NEAR(panel.alpha, 0.25f, 1e-3f);
    Frames(15);
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(seen, Color(1, 0.5f, 0, 1));
}
