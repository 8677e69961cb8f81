// Runs the real program headless, as automation does, and checks what it prints and leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/run_command.h"

namespace fs = std::filesystem;

namespace {

// The trailing 2>&1 folds error output into the captured text, so the tests find log lines, errors
// and the usage text all in r.out, in the order they were written.
CommandResult RunProgram(const std::string& args) {
    return RunCommand(std::string(DD_BINARY) + " --headless " + args + " 2>&1");
}

// Wipes the directory before making it, so no settings or scripts from an earlier run leak in.
// Each test needs a name of its own: a second call with the same name deletes what the first
// caller put there.
fs::path TempDir(const std::string& name) {
    fs::path d = fs::path(DD_TEST_OUT) / "app" / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Starts with a space so that it can follow other arguments. Tests that leave it out and pass no
// --content run on the program's default content.
std::string Demo() { return std::string(" --content ") + DD_TEST_DATA + "/demo"; }

}  // namespace

TEST(Program, ScriptedTapOnTheDemoColliderLogs) {
    fs::path d = TempDir("tap");
    // Each script line is a time in seconds, an action and a position. The temporary stream closes
    // at the end of the statement, so the file is complete before the program reads it. The last
    // tap at 1.0 leaves half a second of the 1.5 s run in which a wrong hit would still be logged.
    std::ofstream(d / "tap.txt") << "# tap the demo button, then miss it\n0.5 tap 0 -1\n1.0 tap 2.5 -4.5\n";
    CommandResult r = RunProgram(Demo() + " --settings " + (d / "s.json").string() + " --input " + (d / "tap.txt").string() +
                       " --seconds 1.5 --log-time");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("DEMO TAP button"), std::string::npos) << r.out;
    // First and last occurrence coincide only if there is one. Both would also be npos with no
    // match, which the check before rules out.
    EXPECT_EQ(r.out.find("DEMO TAP button"), r.out.rfind("DEMO TAP button")) << "the miss must not log";
}

TEST(Program, SameSeedAndInputGiveTheSameLogByteForByte) {
    fs::path d = TempDir("determinism");
    std::ofstream(d / "in.txt") << "0.3 tap 0 -1\n0.9 down 0 -1\n1.1 move 0.2 -1\n1.2 up 0.2 -1\n";
    std::string args = Demo() + " --seed 9 --input " + (d / "in.txt").string() + " --seconds 2 --log-time";
    // Each run gets a fresh settings file; with a shared one the second run would start from
    // whatever the first had saved.
    CommandResult a = RunProgram(args + " --settings " + (d / "a.json").string());
    CommandResult b = RunProgram(args + " --settings " + (d / "b.json").string());
    EXPECT_EQ(a.status, 0);
    // Two empty outputs would also compare equal.
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST(Program, BrokenContentStopsWithTheFileNamedAndAFailingStatus) {
    fs::path d = TempDir("badcontent");
    fs::copy(fs::path(DD_TEST_DATA) / "demo", d / "content", fs::copy_options::recursive);
    // The file stays valid JSON, but a name is a number where text is expected, so loading fails
    // on the field and not on the syntax. It is written into a copy, which leaves the shared demo
    // data intact.
    std::ofstream(d / "content" / "root.json") << R"({ "name": "Root", "children": [ { "name": 5 } ] })";
    CommandResult r = RunProgram("--content " + (d / "content").string() + " --settings " + (d / "s.json").string() +
                       " --seconds 1");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("root.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("name"), std::string::npos) << r.out;
}

TEST(Program, CorruptSettingsAreKeptAsideAndTheGameRuns) {
    fs::path d = TempDir("corrupt");
    // Cut off with both braces still open, so it cannot be parsed.
    std::ofstream(d / "s.json") << R"({"int": {"SceneNumber": 3)";
    CommandResult r = RunProgram(Demo() + " --settings " + (d / "s.json").string() + " --seconds 1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::exists(d / "s.json.corrupt"));
    EXPECT_NE(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST(Program, BadCommandLineExitsWithUsage) {
    CommandResult r = RunProgram("--seconds");
    // Status 2 sets a bad command line apart from a content error, which exits with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("usage:"), std::string::npos);
}

TEST(Program, TheGameUnderAutoplayIsDeterministicWithItsSeed) {
    fs::path d = TempDir("game-determinism");
    std::string args = " --autoplay --seed 11 --seconds 90 --log-time";
    CommandResult a = RunProgram(args + " --settings " + (d / "a.json").string());
    CommandResult b = RunProgram(args + " --settings " + (d / "b.json").string());
    EXPECT_EQ(a.status, 0);
    // Proves that the log reached a started game, so the comparison below covers more than the
    // opening.
    EXPECT_NE(a.out.find(" = STARTED"), std::string::npos) << a.out;
    EXPECT_EQ(a.out, b.out);
}

TEST(Program, TheWholeGameFromThePackedArchivePlaysAsFromTheFolder) {
    fs::path d = TempDir("archive");
    ASSERT_TRUE(fs::is_regular_file(DD_CONTENT_ARCHIVE)) << "the build packs " << DD_CONTENT_ARCHIVE;
    std::string args = " --autoplay --seed 7 --seconds 240 --log-time";
    CommandResult folder = RunProgram(args + " --content " + DD_CONTENT_DIR + " --settings " + (d / "a.json").string());
    CommandResult packed = RunProgram(args + " --content " + DD_CONTENT_ARCHIVE + " --settings " + (d / "b.json").string());
    EXPECT_EQ(packed.status, 0) << packed.out;
    // Four minutes in: the archive carried play through many scenes, not just to the title.
    EXPECT_NE(folder.out.find("DoorGame = STARTED"), std::string::npos) << folder.out;
    // Holds only while neither run prints its content or settings path, since those differ between
    // the two.
    EXPECT_EQ(packed.out, folder.out);
}

// A player's save at scene 15: a bot continues it, whichever bot it is. (New game shows 0.2 s
// before Continue; a bot that took it would start over the save.)
class BotOnAPlayersSave : public testing::TestWithParam<const char*> {};

TEST_P(BotOnAPlayersSave, ContinuesItAndNeverStartsOver) {
    fs::path d = TempDir(std::string("bot_save_") + (GetParam()[0] ? GetParam() : "real"));
    std::ofstream(d / "s.json") << R"({"int": {"SceneNumber": 15, "PlayTime": 200}, "float": {}, "string": {}})";
    // The empty parameter gives a bare --autoplay, "skip" gives --autoplay=skip.
    const std::string mode = GetParam()[0] ? std::string("=") + GetParam() : "";
    CommandResult r = RunProgram("--seed 7 --settings " + (d / "s.json").string() + " --autoplay" + mode + " --seconds 12");
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream in(d / "s.json");
    std::stringstream text;
    text << in.rdbuf();
    // The comma after the 2 keeps scenes 20 to 29 from matching.
    EXPECT_EQ(text.str().find("\"SceneNumber\": 2,"), std::string::npos) << text.str();
    size_t at = text.str().find("\"SceneNumber\": ");
    ASSERT_NE(at, std::string::npos) << text.str();
    // The searched key with its colon and space is 15 characters long, so at + 15 is the first
    // digit; stoi stops at the first character that is no digit.
    EXPECT_GE(std::stoi(text.str().substr(at + 15)), 15) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Bots, BotOnAPlayersSave, testing::Values("", "skip"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Names the empty parameter "real", as a test name suffix may not be
                             // empty.
                             return std::string(i.param[0] ? i.param : "real");
                         });

// Standard output is flushed line by line: a run killed from outside leaves what it had logged,
// and its error lines stand after the lines logged before them.
TEST(Program, AKilledRunKeepsItsLogInOrder) {
    fs::path d = TempDir("killed");
    std::ofstream(d / "s.json") << R"({"int": {"SceneNumber": "x"}, "float": {}, "string": {}})";
    // SIGKILL cannot be caught, so nothing gets flushed on the way out and the file holds only
    // what was already written. The status is ignored because being killed is the expected end.
    RunCommand("timeout -s KILL 3 " + std::string(DD_BINARY) + " --headless --seed 7 --log-time --seconds 100000 --settings " +
               (d / "s.json").string() + " > " + (d / "out.txt").string() + " 2>&1");
    std::ifstream in(d / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[0.000] ERROR: settings:"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\n[", text.str().find("ERROR: settings:")), std::string::npos)
        << "lines logged after the error: " << text.str();
}

TEST(Program, AnAbsurdCountInContentIsOneErrorAndExitOne) {
    fs::path d = TempDir("absurd");
    fs::create_directories(d / "content");
    // Everything but scenes is linked; scenes is copied because title.json is rewritten below, and
    // writing through a link would change the real content.
    for (auto& e : fs::directory_iterator(DD_CONTENT_DIR))
        if (e.path().filename() != "scenes") fs::create_symlink(e.path(), d / "content" / e.path().filename());
    fs::copy(fs::path(DD_CONTENT_DIR) / "scenes", d / "content" / "scenes");
    std::ifstream in(d / "content" / "scenes" / "title.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string t = text.str();
    // 17 is the length of the text replaced, key and number together. If the content's count is no
    // longer 14, find returns npos and replace throws, which fails the test.
    t.replace(t.find("\"RoachAmount\": 14"), 17, "\"RoachAmount\": 2000000000");
    in.close();
    std::ofstream(d / "content" / "scenes" / "title.json", std::ios::trunc) << t;
    CommandResult r = RunProgram("--seed 7 --content " + (d / "content").string() + " --settings " +
                                 (d / "s.json").string() + " --seconds 5");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string error = "ERROR: content error: scenes/title.json: object Title: component TitleScreen: field "
                              "RoachAmount: expected an integer from 0 to 200\n";
    // Without this, a shorter output would make the subtraction below wrap round and substr throw.
    ASSERT_GE(r.out.size(), error.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - error.size()), error) << "the last line is the error";
    EXPECT_EQ(r.out.find("ERROR"), r.out.rfind("ERROR")) << r.out;
}
