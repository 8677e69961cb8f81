/*
 * Checks how command-line arguments become app::Options, without starting the program. Each test
 * passes a list of arguments through Parse, which gives back the options or, for bad input, an
 * empty result and a reason. The tests cover a full set of options, the autoplay modes, the
 * defaults and the rejected forms.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

// Wraps the parser so that tests which expect success can leave out the error text. When err is
// given it is overwritten in every case, also when parsing succeeds.
std::optional<app::Options> Parse(std::vector<std::string> args, std::string* err = nullptr) {
    std::string e;
    auto o = app::ParseCommandLine(args, e);
    if (err) *err = e;
    return o;
}

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    // Options with a value take it from the next argument, so "GAME SAVED" stays one value despite
    // its space. --screenshot may be repeated, and its entries keep the order given.
    auto o = Parse({"--headless", "--seed", "42", "--scene", "3", "--settings", "s.json", "--content", "c",
                    "--input", "in.txt", "--autoplay", "--seconds", "2.5", "--until", "GAME SAVED",
                    "--screenshot", "1.5:a.png", "--screenshot", "3:/tmp/b:c.png", "--log-time"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->autoplay, AutoplayMode::Real);
    EXPECT_TRUE(o->logTime);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->scene, 3);
    EXPECT_EQ(o->settingsPath, "s.json");
    EXPECT_EQ(o->contentDir, "c");
    EXPECT_EQ(o->inputScript, "in.txt");
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->until, "GAME SAVED");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o->screenshots[0].time, 1.5);
    EXPECT_EQ(o->screenshots[0].path, "a.png");
    // Only the first colon separates the time: paths may hold colons.
    EXPECT_EQ(o->screenshots[1].path, "/tmp/b:c.png");
}

TEST(CommandLine, TheBotPlaysByRealInputUnlessToldToSkipOrLose) {
    const std::pair<const char*, AutoplayMode> cases[] = {
        {"--autoplay", AutoplayMode::Real}, {"--autoplay=skip", AutoplayMode::Skip}, {"--autoplay=lose", AutoplayMode::Lose}};
    for (auto [arg, mode] : cases) {
        auto o = Parse({arg});
        ASSERT_TRUE(o) << arg;
        EXPECT_EQ(o->autoplay, mode) << arg;
    }
    // Without the option the bot is off, which is a mode of its own and not the same as Real.
    EXPECT_EQ(Parse({})->autoplay, AutoplayMode::Off);
}

// An absent scene is an empty optional, because 0 is itself a scene number, and a negative seconds
// value stands for no time limit.
TEST(CommandLine, DefaultsPlayInAWindowWithoutLimits) {
    auto o = Parse({});
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->scene.has_value());
    EXPECT_LT(o->seconds, 0);
    EXPECT_TRUE(o->settingsPath.empty());
}

// Covers a missing value, a value of the wrong kind, an unknown option and an unknown autoplay
// mode. The three --screenshot cases fail in different ways, with no colon, a time that is not a
// number and an empty path, yet share one message.
TEST(CommandLine, RejectsBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed wants a whole number"},
        {{"--scene", "-1"}, "--scene wants a scene number"},
        {{"--seconds", "soon"}, "--seconds wants a number"},
        {{"--screenshot", "1.5"}, "--screenshot wants T:PATH"},
        {{"--screenshot", "x:a.png"}, "--screenshot wants T:PATH"},
        {{"--screenshot", "1:"}, "--screenshot wants T:PATH"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--autoplay=win"}, "--autoplay= wants skip or lose, not 'win'"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(Parse(c.args, &err)) << c.args[0];
        // Looks for the reason as a part of the message, so wording around it may change without
        // breaking the test.
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}
