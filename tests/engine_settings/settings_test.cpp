// The settings store: values survive a restart, writes are atomic, and a corrupt file costs the
// save but never the game.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cfloat>
#include <csignal>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/settings/settings.h"

namespace {

namespace fs = std::filesystem;

class SettingsStore : public testing::Test {
protected:
    // Each test gets a folder named after itself, emptied first so that files from an earlier run
    // cannot leak in. For the parameterised tests the name includes the case, as in
    // LoggedKeptAsideAndStartedEmpty/truncated, so the cases do not share files either. The folder
    // is left uncreated on purpose: a store has to cope with that.
    void SetUp() override {
        dir = fs::path(DD_TEST_OUT) / "settings" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        path = (dir / "saves" / "settings.json").string();
    }
    // A missing file reads as an empty string, just like an empty one, so use fs::exists where the
    // difference matters.
    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces what was there. The stream is a temporary, so the text is flushed and the file
    // closed before the call returns.
    void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Counts over the engine's whole log, so the result adds up all stores a test has opened on
    // this engine. Only lines that begin with the prefix count.
    size_t ErrorLines(const eng::Engine& e) {
        size_t n = 0;
        for (auto& l : e.LogLines()) n += l.rfind("ERROR: ", 0) == 0;
        return n;
    }
    // Stores built inside a test body hold on to this engine; as a fixture member it outlives
    // them, including the writes they make on destruction.
    eng::Engine engine{{.echoLog = false}};
    fs::path dir;
    std::string path;
};

TEST_F(SettingsStore, RoundTripAcrossInstances) {
    {
        // The inner scope matters: the file is written when this store is destroyed, and the
        // second store must not load before that.
        eng::Settings s(engine, path);  // the folder does not exist yet
        EXPECT_FALSE(s.HasKey("SceneNumber"));
        s.SetInt("SceneNumber", 7);
        // The smallest int, spelled as a subtraction because 2147483648 does not fit an int and so
        // cannot simply be negated.
        s.SetInt("Negative", -2147483647 - 1);
        s.SetFloat("Volume", 0.1f);
        s.SetFloat("Largest", -FLT_MAX);  // its shortest text reads as a double past FLT_MAX
        s.SetString("PIN", "AQIAAAA=");
        s.SetString("Empty", "");
        s.SetString("Unicode", "grey \xe2\x80\x94 rain");
        s.SetInt("Gone", 1);
        s.DeleteKey("Gone");
    }  // written on destruction
    eng::Settings s(engine, path);
    EXPECT_EQ(s.GetInt("SceneNumber"), 7);
    EXPECT_EQ(s.GetInt("Negative"), -2147483647 - 1);
    // Compared exactly, not within a tolerance: the text in the file must lead back to the same
    // float.
    EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(s.GetFloat("Largest"), -FLT_MAX);
    EXPECT_EQ(s.GetString("PIN"), "AQIAAAA=");
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.GetString("Unicode"), "grey \xe2\x80\x94 rain");
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_EQ(s.GetInt("Missing", 42), 42);
    // Loading and reading must not count as a change, or each start would rewrite the file.
    EXPECT_FALSE(s.Dirty());
    EXPECT_EQ(ErrorLines(engine), 0u);

    // The fixed file form, which other tools read.
    auto doc = nlohmann::json::parse(ReadFile(path));
    EXPECT_EQ(doc["int"]["SceneNumber"], 7);
    // Floats are stored in their shortest form. Widened to double first, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(doc["float"]["Volume"].dump(), "0.1");
    EXPECT_EQ(doc["string"]["PIN"], "AQIAAAA=");
}

TEST_F(SettingsStore, KeysAreTypedAndDeletable) {
    // An empty path makes a store that lives in memory only.
    eng::Settings s(engine, "");
    s.SetInt("A", 3);
    // Reading a key as another type gives the caller's default; nothing is converted and, as the
    // count at the end shows, nothing is logged.
    EXPECT_EQ(s.GetString("A", "none"), "none");
    EXPECT_EQ(s.GetFloat("A", -1), -1);
    s.SetString("A", "three");  // another type replaces the value
    EXPECT_EQ(s.GetInt("A", -1), -1);
    EXPECT_EQ(s.GetString("A"), "three");
    s.SetFloat("B", 2.5f);
    s.DeleteKey("A");
    EXPECT_FALSE(s.HasKey("A"));
    EXPECT_TRUE(s.HasKey("B"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("B"));
    s.SetFloat("C", std::numeric_limits<float>::infinity());  // cannot be written as JSON
    EXPECT_FALSE(s.HasKey("C"));
    // The one line comes from the rejected infinity.
    EXPECT_EQ(ErrorLines(engine), 1u);
    EXPECT_TRUE(s.Flush());  // memory only: nothing to write, nothing fails
}

TEST_F(SettingsStore, FlushReplacesTheFileThroughATempFile) {
    eng::Settings s(engine, path);
    s.SetInt("SceneNumber", 1);
    ASSERT_TRUE(s.Flush());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // A temp file left by a crash mid-write is replaced, and the save it was to replace is intact.
    WriteFile(path + ".tmp", "{\"int\": {\"SceneNu");
    // The first store is still open and holds 1. The file is checked at the end while both stores
    // are alive, so no write on destruction can affect the result.
    eng::Settings again(engine, path);
    EXPECT_EQ(again.GetInt("SceneNumber"), 1);
    again.SetInt("SceneNumber", 2);
    ASSERT_TRUE(again.Flush());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(path))["int"]["SceneNumber"], 2);
}

// A missing file is the normal first start, unlike a corrupt one, so it must not log an error.
// Destroying the unchanged store must not create the file.
TEST_F(SettingsStore, MissingFileIsAnEmptyStoreAndWritesNothingUntilChanged) {
    {
        eng::Settings s(engine, path);
        EXPECT_FALSE(s.HasKey("SceneNumber"));
        EXPECT_EQ(s.GetInt("SceneNumber"), 0);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ErrorLines(engine), 0u);
}

// Saving has to merge into the loaded document: both the member the store does not know and the
// int it never touched must survive the write.
TEST_F(SettingsStore, UnknownMembersOfTheFileAreKept) {
    WriteFile(path, R"({"int": {"A": 1}, "version": 2})");
    {
        eng::Settings s(engine, path);
        s.SetInt("B", 2);
    }
    auto doc = nlohmann::json::parse(ReadFile(path));
    EXPECT_EQ(doc["version"], 2);
    EXPECT_EQ(doc["int"]["A"], 1);
    EXPECT_EQ(doc["int"]["B"], 2);
}

struct CorruptCase {
    const char* what;
    // A std::string rather than a char pointer, because one case carries a NUL byte in the middle.
    std::string text;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of CorruptCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.what; }

class CorruptSettings : public SettingsStore, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettings, LoggedKeptAsideAndStartedEmpty) {
    const std::string text = GetParam().text;
    WriteFile(path, text);
    // Occupies the first set-aside name, which forces the store on to .corrupt.1.
    WriteFile(path + ".corrupt", "an older corrupt save");
    {
        eng::Settings s(engine, path);
        EXPECT_FALSE(s.HasKey("SceneNumber"));
        // An ASSERT, because the next line takes the last log line and needs the log to hold one.
        ASSERT_EQ(ErrorLines(engine), 1u);
        const std::string& line = engine.LogLines().back();
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(path + ".corrupt.1"), std::string::npos) << line;
        // The bad file is kept, and an older one is not overwritten.
        EXPECT_EQ(ReadFile(path + ".corrupt.1"), text);
        EXPECT_EQ(ReadFile(path + ".corrupt"), "an older corrupt save");
        // The bad file is moved, not copied, so the path stays free until the next flush.
        EXPECT_FALSE(fs::exists(path));
        s.SetInt("SceneNumber", 4);
        ASSERT_TRUE(s.Flush());
    }
    eng::Settings s(engine, path);
    EXPECT_EQ(s.GetInt("SceneNumber"), 4);
    // Still the single line from the first store: the newly written file loads without complaint.
    EXPECT_EQ(ErrorLines(engine), 1u);
}

// The last two cases begin with a complete, valid object, so a parser that stops at its closing
// brace or at the NUL would wrongly accept them. The names become part of the test names and may
// hold only letters, digits and underscores, each name once.
INSTANTIATE_TEST_SUITE_P(Files, CorruptSettings,
                         testing::Values(CorruptCase{"truncated", R"({"int": {"SceneNumber": 3)"},
                                         CorruptCase{"empty", ""},
                                         CorruptCase{"not_an_object", "[1, 2]"},
                                         CorruptCase{"trailing_garbage", R"({"int": {"SceneNumber": 3}} x)"},
                                         CorruptCase{"nul_then_garbage", std::string(R"({"int": {"SceneNumber": 3}})") +
                                                                             '\0' + "x"}),
                         [](const testing::TestParamInfo<CorruptCase>& i) { return std::string(i.param.what); });

// A regular file in place of the folder makes creating it fail whatever the user's rights are,
// whereas permission bits would not stop root.
TEST_F(SettingsStore, AnUnwritableFolderFailsTheFlushAndKeepsTheChange) {
    WriteFile(dir / "blocker", "a file where the folder should be");
    eng::Settings s(engine, (dir / "blocker" / "settings.json").string());
    s.SetInt("SceneNumber", 5);
    EXPECT_FALSE(s.Flush());
    EXPECT_TRUE(s.Dirty());
    EXPECT_EQ(s.GetInt("SceneNumber"), 5);
    EXPECT_EQ(ErrorLines(engine), 1u);
    // The line says why, not only what.
    EXPECT_NE(engine.LogLines().back().find("(Not a directory)"), std::string::npos) << engine.LogLines().back();
}

// A disk that fills mid-write (here: a file size limit, which fails the write the same way).
TEST_F(SettingsStore, AWriteCutShortNamesWhyAndKeepsTheOldSave) {
    WriteFile(path, R"({"int": {"SceneNumber": 2}})");
    eng::Settings s(engine, path);
    s.SetString("Long", std::string(4096, 'x'));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays, since a process without privileges
    // could not raise it again afterwards.
    rlimit small = old;
    small.rlim_cur = 1024;
    // By default this signal kills the process. Ignored, it lets the write fail with EFBIG, which
    // is the error the store has to report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is lifted, because the limit covers the
    // whole process, including files the test runner itself may be writing.
    bool flushed = s.Flush();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(flushed);
    const std::string& line = engine.LogLines().back();
    EXPECT_NE(line.find("could not write " + path + ".tmp."), std::string::npos) << line;
    EXPECT_NE(line.find("(File too large)"), std::string::npos) << line;
    // Read while the store is still alive, as the pending change could be written on its
    // destruction.
    EXPECT_EQ(ReadFile(path), R"({"int": {"SceneNumber": 2}})");
}

// Set-aside copies are numbered on from the newest, so none is ever written over, and only the
// newest few stay.
TEST_F(SettingsStore, SetAsideCopiesKeepTheNewestFiveAndNeverOverwriteOne) {
    // Six copies exist, the one without a number being the oldest. The new one becomes 1001, one
    // past the highest, although 4 is free. Of the seven, the newest five stay: 1001, 1000, 999, 3
    // and 2. The order must be by number, since as text 1000 sorts before 2.
    for (const char* n : {"", ".1", ".2", ".3", ".999", ".1000"}) WriteFile(path + ".corrupt" + n, std::string("copy") + n);
    WriteFile(path + ".corrupt.old", "not a numbered copy");
    WriteFile(path, "{ broken");
    {
        eng::Settings s(engine, path);
        EXPECT_EQ(ErrorLines(engine), 1u);
        EXPECT_NE(engine.LogLines().back().find(path + ".corrupt.1001"), std::string::npos) << engine.LogLines().back();
    }
    EXPECT_EQ(ReadFile(path + ".corrupt.1001"), "{ broken");
    EXPECT_EQ(ReadFile(path + ".corrupt.1000"), "copy.1000");
    for (const char* kept : {".2", ".3", ".999"}) EXPECT_TRUE(fs::exists(path + ".corrupt" + std::string(kept))) << kept;
    for (const char* gone : {"", ".1"}) EXPECT_FALSE(fs::exists(path + ".corrupt" + std::string(gone))) << gone;
    // A suffix that is not a number is neither counted nor removed.
    EXPECT_EQ(ReadFile(path + ".corrupt.old"), "not a numbered copy");
}

}  // namespace
