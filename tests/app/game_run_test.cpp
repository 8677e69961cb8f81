// A run of the game as the program makes it: the window's game ends with the process without the
// run being torn down, so what the save store holds unwritten must be written before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_run.h"
#include "engine/settings/settings.h"
#include "services/options.h"

namespace fs = std::filesystem;

TEST(GameRun, SaveForExitWritesWhatTheSaveStoreHoldsUnwritten) {
    const fs::path dir = fs::path(DD_TEST_OUT) / "app" / "save_for_exit";
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::Options o;
    o.headless = true;
    o.settingsPath = (dir / "s.json").string();
    o.seconds = 0.5;
    app::GameRun run(o);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Frame());
    auto* store = run.engine().Module<eng::Settings>();
    ASSERT_NE(store, nullptr);
    store->SetInt("Kept", 42);  // as the cash machine keeps a PIN: set, not yet flushed
    ASSERT_TRUE(store->Dirty());
    ::Options* options = ::Options::Of(run.engine());
    ASSERT_NE(options, nullptr);
    options->MarkLineSeen("scenes/door_home.json", "A line read just before the window closed.");

    run.SaveForExit();
    EXPECT_FALSE(store->Dirty());
    std::ifstream in(o.settingsPath);
    ASSERT_TRUE(in.good());
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["int"]["Kept"], 42);
    // The lines read are in the options file, which the next run reads.
    ::Options again(run.engine(), ::Options::PathBeside(o.settingsPath));
    EXPECT_TRUE(again.LineSeen("scenes/door_home.json", "A line read just before the window closed."));
}
