// Scripted input: parsing (good lines, comments, every bad form with file:line) and playback timing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

EngineConfig Quiet() {
    EngineConfig c;
    c.echoLog = false;
    return c;
}

// Returns an empty string if the text parses, so a bad line that is wrongly accepted fails the
// prefix check below.
std::string ParseError(const std::string& text) {
    try {
        InputScript::Parse(text, "demo.txt");
    } catch (const InputScriptError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(InputScriptParse, ReadsEveryFormAndSkipsCommentsAndBlankLines) {
    auto s = InputScript::Parse(
        "# a demo\n"
        "\n"
        "0.5 down 1 -2\n"
        "0.6 move 1.5 -2   # dragging\n"
        "0.7 up 1.5 -2\r\n"
        "1 tap 0 0\n"
        "2 key space\n"
        "2 key Return down\n"
        "2.5 key return up\n"
        "3 tilt 1 2 -9.81\n"
        "4 gyro 0.1 -0.2 0\n",
        "demo.txt");
    using K = ScriptedInput::Kind;
    const auto& ev = s.Events();
    ASSERT_EQ(ev.size(), 9u);
    std::vector<K> kinds;
    for (auto& e : ev) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Move, K::Up, K::Tap, K::KeyPress, K::KeyDown, K::KeyUp, K::Tilt,
                                     K::Gyro}));
    EXPECT_DOUBLE_EQ(ev[0].time, 0.5);
    EXPECT_EQ(ev[0].value, Vec3(1, -2, 0));
    EXPECT_EQ(ev[0].line, 3);
    EXPECT_EQ(ev[4].key, Key::Space);
    EXPECT_EQ(ev[5].key, Key::Return);
    EXPECT_EQ(ev[7].value, Vec3(1, 2, -9.81f));
    EXPECT_EQ(ev[8].value, Vec3(0.1f, -0.2f, 0));
}

// The tap at 2 s comes first in the file but last in the list. Events at 1 s must keep their
// order, or the release would play before its press.
TEST(InputScriptParse, OrdersByTimeKeepingFileOrderForEqualTimes) {
    auto s = InputScript::Parse("2 tap 2 0\n1 down 0 0\n1 up 0 0\n", "x");
    ASSERT_EQ(s.Events().size(), 3u);
    EXPECT_EQ(s.Events()[0].kind, ScriptedInput::Kind::Down);
    EXPECT_EQ(s.Events()[1].kind, ScriptedInput::Kind::Up);
    EXPECT_EQ(s.Events()[2].kind, ScriptedInput::Kind::Tap);
}

// A number must use up its whole token, so 2y and 1.5.2 fail, and nan is refused although it names
// a floating-point value.
TEST(InputScriptParse, BadLinesNameFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"1 jump 0 0", "demo.txt:1: unknown event \"jump\""},
        {"# ok\n\nx tap 0 0", "demo.txt:3: expected a time in seconds, got \"x\""},
        {"-1 tap 0 0", "demo.txt:1: time must not be negative"},
        {"1 tap 0", "demo.txt:1: expected \"T tap X Y\""},
        {"1 down 0 0 0", "demo.txt:1: expected \"T down X Y\""},
        {"1 move a 0", "demo.txt:1: expected X in world units, got \"a\""},
        {"1 up 0 2y", "demo.txt:1: expected Y in world units, got \"2y\""},
        {"1 tilt 0 0", "demo.txt:1: expected \"T tilt X Y Z\""},
        {"1 gyro 0 0 nan", "demo.txt:1: expected Z, got \"nan\""},
        {"1 key", "demo.txt:1: expected \"T key NAME\" or \"T key NAME down|up\""},
        {"1 key hyper", "demo.txt:1: unknown key \"hyper\""},
        {"1 key space sideways", "demo.txt:1: expected down or up after the key name"},
        {"1 tap 0 0\n2", "demo.txt:2: expected \"T EVENT ...\""},
        {"1.5.2 tap 0 0", "demo.txt:1: expected a time in seconds"},
    };
    for (const auto& c : cases) {
        std::string err = ParseError(c.text);
        // A search with rfind from position 0 can only match at the start, so this tests a prefix;
        // an expected text may leave out the tail of the message.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << "text: " << c.text << "\nerror: " << err;
    }
}

TEST(InputScriptLoad, MissingFileIsAClearError) {
    try {
        InputScript::Load("/nonexistent/dir/script.txt");
        FAIL() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/dir/script.txt: cannot open the input script");
    }
}

TEST(InputScriptLoad, ReadsAFileAndReportsItsPathInErrors) {
    std::string path = ::testing::TempDir() + "input_script_test.txt";
    {
        // The block closes the stream, so the text is written out before Load opens the file.
        std::ofstream out(path);
        out << "0 tap 0 0\n0.1 tap 0 zero\n";
    }
    try {
        InputScript::Load(path);
        FAIL() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), path + ":2: expected Y in world units, got \"zero\"");
    }
    {
        // Opening again truncates the file, so the bad line is gone.
        std::ofstream out(path);
        out << "0 tap 0 0\n";
    }
    EXPECT_EQ(InputScript::Load(path).Events().size(), 1u);
    std::remove(path.c_str());
}

namespace {

// The engine is declared before input, because input is initialised from a module added to it.
struct PlaybackFixture : ::testing::Test {
    Engine engine{Quiet()};
    Input& input = engine.AddModule<Input>();
    // Attaches the script, then steps `frames` frames calling `each` with the frame number.
    void Run(const std::string& script, int frames, const std::function<void(int)>& each) {
        // The parsed script is a temporary and is gone before the first step, so playback depends
        // on what Attach has kept.
        InputScript::Parse(script, "play.txt").Attach(engine);
        for (int f = 1; f <= frames; ++f) {
            engine.Step(kFrame);
            each(f);
        }
    }
};

}  // namespace

TEST_F(PlaybackFixture, EventsFireInTheFirstFrameAtOrAfterTheirTime) {
    // Frame 30 ends at 0.5 s (within rounding); frame 31 is the first past 0.51.
    std::vector<int> downs, ups;
    Run("0.5 down 0 0\n0.51 up 0 0\n", 40, [&](int f) {
        if (input.GetPointerButtonDown(0)) downs.push_back(f);
        if (input.GetPointerButtonUp(0)) ups.push_back(f);
    });
    EXPECT_EQ(downs, std::vector<int>{30});
    EXPECT_EQ(ups, std::vector<int>{31});
}

TEST_F(PlaybackFixture, TapAndKeyPressReleaseOneFrameLater) {
    std::vector<std::string> seen;
    Run("0 tap 1 1\n0 key space\n", 3, [&](int) {
        // One letter per edge: D and U for the pointer, k and u for the key. The third frame is
        // empty, since an edge lasts one frame.
        seen.push_back(std::string(input.GetPointerButtonDown(0) ? "D" : "") + (input.GetPointerButtonUp(0) ? "U" : "") +
                       (input.GetKeyDown(Key::Space) ? "k" : "") + (input.GetKeyUp(Key::Space) ? "u" : ""));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Dk", "Uu", ""}));
}

TEST_F(PlaybackFixture, HeldKeysAndSensors) {
    std::vector<int> held;
    // At 60 frames a second, 0.1 s falls in frame 6, 0.2 s in frame 12 and 0.3 s in frame 18. The
    // key is already up in frame 18, so 17 is the last held.
    Run("0.1 key return down\n0.1 tilt 2 3 -9\n0.2 gyro 0 1 0\n0.3 key return up\n", 30, [&](int f) {
        if (input.GetKey(Key::Return)) held.push_back(f);
        if (f == 6) {
            EXPECT_EQ(input.Acceleration(), Vec3(2, 3, -9));
        }
        // One frame before its time the gyro event must not show yet.
        if (f == 11) {
            EXPECT_EQ(input.GyroRotationRate(), Vec3(0, 0, 0));
        }
        if (f == 12) {
            EXPECT_EQ(input.GyroRotationRate(), Vec3(0, 1, 0));
        }
    });
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), 6);
    EXPECT_EQ(held.back(), 17);
}

TEST_F(PlaybackFixture, WorldPositionsAreConvertedWhenTheyFire) {
    // The camera moves after the script was loaded: the touch lands where the world point is then.
    InputScript::Parse("0.05 down 1 1\n", "cam.txt").Attach(engine);
    engine.Step(kFrame);
    // World (1, 1) maps to (1 * 10 + 100, 1 * 10 + 200) = (110, 210). The two functions must stay
    // inverses, or the world position read back would not be 1.
    engine.screen.worldToScreen = [](Vec2 p) { return Vec2(p.x * 10 + 100, p.y * 10 + 200); };
    engine.screen.screenToWorld = [](Vec2 p) { return Vec2((p.x - 100) / 10, (p.y - 200) / 10); };
    // The event is due in frame 3, after the mapping has changed; these steps reach frame 4.
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(110, 210));
    EXPECT_NEAR(input.PointerWorldPosition().x, 1, 1e-5);
    EXPECT_NEAR(input.PointerWorldPosition().y, 1, 1e-5);
}

TEST(InputScriptAttach, NeedsTheInputModule) {
    Engine engine(Quiet());
    // The script itself is valid, so the exception comes from Attach and the absent module.
    EXPECT_THROW(InputScript::Parse("0 tap 0 0", "x").Attach(engine), std::logic_error);
}
