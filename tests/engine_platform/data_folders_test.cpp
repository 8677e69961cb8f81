// Where saves and content are found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    // A null value unsets the variable. The old value has to be remembered before the change, or
    // the destructor would put back the test's own.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Variables that did not exist before are unset again rather than set to an empty string,
    // which code under test could tell apart.
    ~EnvGuard() {
        for (auto& [name, old] : saved_) {
            if (old) setenv(name.c_str(), old->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    // Only the first Set of a name saves anything; a second one would otherwise record the test's
    // value as the old one.
    void Remember(const char* name) {
        for (auto& s : saved_)
            if (s.first == name) return;
        const char* v = std::getenv(name);
        // Copied into a string because a later setenv may invalidate the pointer from getenv;
        // nullopt marks a variable that was not set.
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Wipes what an earlier run left, so that checks for existing folders see only what the current
// test made.
fs::path Scratch(const std::string& name) {
    fs::path p = fs::path(DD_TEST_OUT) / "platform" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

TEST(UserDataDir, UsesXdgDataHomeWhenSet) {
    EnvGuard env;
    fs::path xdg = Scratch("xdg");
    env.Set("XDG_DATA_HOME", xdg.c_str());
    const std::string dir = eng::UserDataDir();
    EXPECT_EQ(dir, (xdg / "dreary-days").string() + "/");
    // Scratch made only the parent, so the folder below it must come from UserDataDir itself.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(eng::DefaultSettingsPath(), dir + "settings.json");
}

TEST(UserDataDir, EmptyXdgDataHomeCountsAsUnset) {
    EnvGuard env;
    fs::path home = Scratch("home");
    // Set but empty: getenv returns a pointer to an empty string here, not null, so a null check
    // alone would take it for a real folder.
    env.Set("XDG_DATA_HOME", "");
    env.Set("HOME", home.c_str());
    const std::string dir = eng::UserDataDir();
    EXPECT_EQ(dir, (home / ".local/share/dreary-days").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(fs::exists("/dreary-days")) << "saves must never land at the file system root";
}

TEST(UserDataDir, NoHomeAtAllMeansNoFolderRatherThanTheRoot) {
    EnvGuard env;
    env.Set("XDG_DATA_HOME", "");
    env.Set("HOME", "");
    EXPECT_EQ(eng::UserDataDir(), "");
    // Empty as well, not a bare "settings.json", which would land in whatever the working
    // directory is.
    EXPECT_EQ(eng::DefaultSettingsPath(), "");
}

TEST(FindContentDir, CommandLineThenSourceTreeThenInstalled) {
    const fs::path source = Scratch("content_source");
    const fs::path installed = Scratch("content_installed");
    // Never created, unlike the two folders above, so the cases can tell a path that exists from
    // one that is only named.
    const std::string missing = (fs::path(DD_TEST_OUT) / "platform/no_such_content").string();
    struct Case {
        std::string cli, source, installed, expected;
    } cases[] = {
        {"/given/by/hand", source, installed, "/given/by/hand"},  // kept even if missing: its error names it
        {"", source, installed, source},
        {"", missing, installed, installed},
        {"", "", installed, installed},
        {"", missing, missing, missing},  // nothing found: the installed place, for the error message
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::FindContentDir(c.cli, c.source, c.installed), c.expected)
            << "cli '" << c.cli << "' source '" << c.source << "' installed '" << c.installed << "'";
}

}  // namespace
