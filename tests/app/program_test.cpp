// Runs the real program headless, as automation does, and checks what it prints and leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/run_command.h"

namespace fs = std::filesystem;

namespace {

// Both output streams end up in one text, so a test can search log lines and error messages alike.
// The caller's arguments are pasted into the command as they are.
CommandResult RunProgram(const std::string& args) {
    return RunCommand(std::string(DD_BINARY) + " --headless " + args + " 2>&1");
}

// Emptied on every call, so settings saved by an earlier run cannot change what the program does
// in this one. Call it once per test, before writing any input files.
fs::path TempDir(const std::string& name) {
    fs::path d = fs::path(DD_TEST_OUT) / "app" / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Starts with a space so that it can be joined straight onto other arguments.
std::string Demo() { return std::string(" --content ") + DD_TEST_DATA + "/demo"; }

}  // namespace

TEST(Program, ScriptedTapOnTheDemoColliderLogs) {
    fs::path d = TempDir("tap");
    // Each line is a time in seconds, an action and a position. The run lasts 1.5 s, which leaves
    // time for both the hit at 0.5 and the miss at 1.0.
    std::ofstream(d / "tap.txt") << "# tap the demo button, then miss it\n0.5 tap 0 -1\n1.0 tap 2.5 -4.5\n";
    CommandResult r = RunProgram(Demo() + " --settings " + (d / "s.json").string() + " --input " + (d / "tap.txt").string() +
                       " --seconds 1.5 --log-time");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("DEMO TAP button"), std::string::npos) << r.out;
    // The first and last match being the same place means the text occurs once. The check before
    // it is needed, since both searches would also agree if nothing were found.
    EXPECT_EQ(r.out.find("DEMO TAP button"), r.out.rfind("DEMO TAP button")) << "the miss must not log";
}

TEST(Program, SameSeedAndInputGiveTheSameLogByteForByte) {
    fs::path d = TempDir("determinism");
    std::ofstream(d / "in.txt") << "0.3 tap 0 -1\n0.9 down 0 -1\n1.1 move 0.2 -1\n1.2 up 0.2 -1\n";
    // The two runs share everything but the settings file. With a common file, whatever the first
    // run saved could alter the second.
    std::string args = Demo() + " --seed 9 --input " + (d / "in.txt").string() + " --seconds 2 --log-time";
    CommandResult a = RunProgram(args + " --settings " + (d / "a.json").string());
    CommandResult b = RunProgram(args + " --settings " + (d / "b.json").string());
    EXPECT_EQ(a.status, 0);
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST(Program, BrokenContentStopsWithTheFileNamedAndAFailingStatus) {
    fs::path d = TempDir("badcontent");
    // The demo is copied so that breaking root.json leaves the shared test data untouched for the
    // other tests.
    fs::copy(fs::path(DD_TEST_DATA) / "demo", d / "content", fs::copy_options::recursive);
    // The JSON itself is well formed; the fault is a child whose name is a number instead of a
    // string.
    std::ofstream(d / "content" / "root.json") << R"({ "name": "Root", "children": [ { "name": 5 } ] })";
    CommandResult r = RunProgram("--content " + (d / "content").string() + " --settings " + (d / "s.json").string() +
                       " --seconds 1");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("root.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("name"), std::string::npos) << r.out;
}

TEST(Program, CorruptSettingsAreKeptAsideAndTheGameRuns) {
    fs::path d = TempDir("corrupt");
    // Both braces are left open, as in a file cut off while being written.
    std::ofstream(d / "s.json") << R"({"int": {"SceneNumber": 3)";
    CommandResult r = RunProgram(Demo() + " --settings " + (d / "s.json").string() + " --seconds 1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(d / "s.json.corrupt"));
    EXPECT_NE(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST(Program, BadCommandLineExitsWithUsage) {
    // The option comes last, so the redirection that RunProgram adds after it is not taken as its
    // value.
    CommandResult r = RunProgram("--seconds");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("usage:"), std::string::npos);
}

TEST(Program, TheGameUnderAutoplayIsDeterministicWithItsSeed) {
    fs::path d = TempDir("game-determinism");
    std::string args = " --autoplay --seed 11 --seconds 90 --log-time";
    CommandResult a = RunProgram(args + " --settings " + (d / "a.json").string());
    CommandResult b = RunProgram(args + " --settings " + (d / "b.json").string());
    EXPECT_EQ(a.status, 0);
    // Makes sure a game really began; two runs stuck at the title could match as well and would
    // prove little.
    EXPECT_NE(a.out.find(" = STARTED"), std::string::npos) << a.out;
    EXPECT_EQ(a.out, b.out);
}

TEST(Program, TheWholeGameFromThePackedArchivePlaysAsFromTheFolder) {
    fs::path d = TempDir("archive");
    // Demands a regular file, because a folder at this path would make the comparison below one
    // folder against another.
    ASSERT_TRUE(fs::is_regular_file(DD_CONTENT_ARCHIVE)) << "the build packs " << DD_CONTENT_ARCHIVE;
    std::string args = " --autoplay --seed 7 --seconds 240 --log-time";
    CommandResult folder = RunProgram(args + " --content " + DD_CONTENT_DIR + " --settings " + (d / "a.json").string());
    CommandResult packed = RunProgram(args + " --content " + DD_CONTENT_ARCHIVE + " --settings " + (d / "b.json").string());
    EXPECT_EQ(packed.status, 0) << packed.out;
    // Four minutes in: the archive carried play through many scenes, not just to the title.
    EXPECT_NE(folder.out.find("DoorGame = STARTED"), std::string::npos) << folder.out;
    // With the log times included, this compares not only what happened but when, so content that
    // arrives differently from the archive shows up as soon as it changes the log.
    EXPECT_EQ(packed.out, folder.out);
}
