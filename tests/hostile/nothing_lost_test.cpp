// Nothing lost: games killed in the middle of saving, again and again, two of them on one save,
// leave a save that reads back whole: every kind of value the game stores, all from one flush.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/int_array_codec.h"

namespace {

namespace fs = std::filesystem;

// Every value of generation g: what the game keeps (checkpoint, play time, the PIN's stored form),
// floats and text besides, so that a torn or mixed file shows.
void Store(eng::Settings& s, int g) {
    s.SetInt("SceneNumber", g % 40);
    s.SetInt("PlayTime", g);
    s.SetString("PIN", int_array::Encode({g, g + 1, g + 2, g + 3}));
    s.SetFloat("Volume", float(g % 100) / 100.0f);
    s.SetString("Note", "day " + std::to_string(g) + " \xE2\x80\x94 \"grey\"\n");
}

void Check(const eng::Settings& s, int& g) {
    g = s.GetInt("PlayTime", -1);
    ASSERT_GE(g, 0);
    EXPECT_EQ(s.GetInt("SceneNumber"), g % 40);
    EXPECT_EQ(s.GetString("PIN"), int_array::Encode({g, g + 1, g + 2, g + 3}));
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), float(g % 100) / 100.0f);
    EXPECT_EQ(s.GetString("Note"), "day " + std::to_string(g) + " \xE2\x80\x94 \"grey\"\n");
}

// A game that saves as fast as it can from generation `from` on, until it is killed.
pid_t SavingGame(const std::string& path, int from, int step) {
    pid_t pid = fork();
    if (pid == 0) {
        eng::Engine engine{{.echoLog = false}};
        eng::Settings s(engine, path);
        for (int g = from;; g += step) {
            Store(s, g);
            if (!s.Flush()) _exit(3);
        }
    }
    return pid;
}

TEST(NothingLost, KilledDuringFlushesTheSaveReadsBackWhole) {
    const fs::path dir = fs::path(DD_TEST_OUT) / "hostile" / "nothing_lost";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "settings.json").string();
    {
        eng::Engine engine{{.echoLog = false}};
        eng::Settings s(engine, path);
        Store(s, 0);
        ASSERT_TRUE(s.Flush());
    }
    std::mt19937 rng(11);
    int kills = 0, progressed = 0;
    for (int round = 0; round < 40; ++round) {
        // Odd rounds: two games on one save, each with its own generations.
        std::vector<pid_t> games{SavingGame(path, round * 1000, 2)};
        if (round % 2) games.push_back(SavingGame(path, round * 1000 + 1, 2));
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        for (pid_t p : games) {
            ASSERT_GT(p, 0);
            kill(p, SIGKILL);
            int status = 0;
            waitpid(p, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status)) << "a game stopped saving on its own, status " << status;
            ++kills;
        }
        eng::Engine engine{{.echoLog = false}};
        eng::Settings s(engine, path);
        for (auto& l : engine.LogLines()) ADD_FAILURE() << "round " << round << ": " << l;
        int g = -1;
        Check(s, g);
        progressed += g >= round * 1000 && round > 0;
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(kills, 60);
    EXPECT_GT(progressed, 0) << "no killed game ever completed a save: the kills came too early to test anything";
    // Nothing was set aside, and the temp files of the killed games are swept at the next start.
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
    size_t left = 0;
    for (auto& e : fs::directory_iterator(dir)) left += e.path().filename() != "settings.json";
    EXPECT_EQ(left, 0u);
}

}  // namespace
