// Save state: checkpoints, play time and the PIN's stored form, byte for byte.
#include <gtest/gtest.h>

#include "engine/settings/settings.h"
#include "flow_fixture.h"
#include "game_flow/game_manager.h"

namespace {
// A harness parked on a scene without lines, so nothing else touches the store.
GameHarness::Config Parked() { return FlowConfig({"test/bare.json"}, 0); }
}  // namespace

// The form is one tag byte and then four bytes per value, so four values take 17 bytes, two take
// 9, and an empty list still stores its tag. The pair of -1 and 0x12345678 pins down the sign and
// the byte order.
TEST(GameManager, PinStoredFormIsBase64OfTagAndLittleEndianInt32s) {
    GameHarness h(Parked());
    struct Case {
        std::vector<int> values;
        const char* text;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, "AQEAAAACAAAAAwAAAAQAAAA="},
        {{-1, 0x12345678}, "Af////94VjQS"},
        {{}, "AQ=="},
    };
    for (const Case& c : cases) {
        GameManager::SaveList(c.values);
        EXPECT_EQ(h.settings().GetString("PIN"), c.text);
        EXPECT_EQ(GameManager::LoadList(), c.values);
    }
}

TEST(GameManager, RejectedPinValuesReadAsEmptyWithTheErrorLogged) {
    GameHarness h(Parked());
    struct Case {
        const char* stored;
        const char* error;
    };
    const Case cases[] = {
        {"AgUAAAA=", "PIN is not a Int32 array"},         // tag 2
        {"AQUAAAAJCQ==", "Corrupt preference file for PIN"},  // 1 + 4 + 2 bytes
        {"", "Corrupt preference file for PIN"},          // no bytes at all
        {"@@not base64@@", "Corrupt preference file for PIN"},
        {"AQEAAAA", "Corrupt preference file for PIN"},   // a group cut short
    };
    // Four of the five cases expect the same message, so the log is cleared each round; otherwise
    // an earlier entry would satisfy the check.
    for (const Case& c : cases) {
        h.engine().ClearLog();
        h.settings().SetString("PIN", c.stored);
        EXPECT_TRUE(GameManager::LoadList().empty()) << c.stored;
        EXPECT_TRUE(h.LogContains(std::string("ERROR: ") + c.error)) << c.stored;
    }
    h.engine().ClearLog();
    // A missing key and a stored empty string both load as an empty list, but only the stored one
    // counts as corrupt.
    h.settings().DeleteKey("PIN");
    EXPECT_TRUE(GameManager::LoadList().empty());
    EXPECT_FALSE(h.LogContains("ERROR")) << "an absent key is no error";
}

TEST(GameManager, SaveLoadAndResetFollowTheCheckpointKey) {
    GameHarness h(Parked());
    h.Step();
    EXPECT_FALSE(GameManager::CheckSave());
    GameManager::SaveList({7, 3});
    h.settings().SetInt("PlayTime", 40);
    GameManager::Reset();  // no save: nothing goes
    EXPECT_EQ(GameManager::LoadList(), (std::vector<int>{7, 3}));
    EXPECT_EQ(h.settings().GetInt("PlayTime"), 40);

    SceneHandler_new::Instance->CurrentSceneNumber = 12;
    GameManager::Save();
    EXPECT_TRUE(GameManager::CheckSave());
    EXPECT_TRUE(h.LogContains("GAME SAVED at Bare"));
    // Zeroed so that the 12 checked after Load has to come from the store, not from a value left
    // in memory.
    SceneHandler_new::Instance->Checkpoint = 0;
    GameManager::Load();
    EXPECT_EQ(SceneHandler_new::Instance->Checkpoint, 12);
    EXPECT_TRUE(h.LogContains("GAME LOADED"));

    GameManager::Reset();  // with a save: every key goes
    EXPECT_FALSE(GameManager::CheckSave());
    EXPECT_FALSE(h.settings().HasKey("PIN"));
    EXPECT_FALSE(h.settings().HasKey("PlayTime"));
}

TEST(GameManager, SaveFlushesToTheFileAtOnce) {
    std::string path;
    {
        GameHarness h(Parked());
        path = h.SettingsPath();
        SceneHandler_new::Instance->CurrentSceneNumber = 5;
        GameManager::Save();
        // A second Settings object on the same path reads what is on disk while the harness is
        // still alive, so its shutdown cannot have done the writing. The default of -1 tells a
        // missing key from a stored number.
        eng::Settings reread(h.engine(), path);
        EXPECT_EQ(reread.GetInt("SceneNumber", -1), 5);
    }
}

// Each checkpoint stores the play time the run began with plus the run's game time so far: a
// second is counted once however many checkpoints follow. A save from before (whatever it holds,
// even a sum counted many times over) is read as the time so far.
TEST(GameManager, PlayTimeCountsEachSecondOnce) {
    struct Case {
        int before;  // -1: no play time stored when the run begins
        int atFirst, atSecond, later;
    };
    const Case cases[] = {{-1, 100, 250, 280}, {40, 140, 290, 320}, {4256, 4356, 4506, 4536}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameHarness h(Parked());
        if (c.before >= 0) h.settings().SetInt("PlayTime", c.before);
        h.RunFor(100);
        GameManager::Save();
        EXPECT_EQ(h.settings().GetInt("PlayTime"), c.atFirst);
        h.RunFor(150);
        GameManager::Save();
        EXPECT_EQ(h.settings().GetInt("PlayTime"), c.atSecond);
        h.RunFor(30);
        EXPECT_EQ(GameManager::GetPlayTime(), c.later) << "between checkpoints, on the fly";
    }
}

// Eight checkpoints at uneven times, none on a whole second: the stored value stays within half a
// second of the run's game time (no rounding piles up); erasing the save starts the count afresh.
TEST(GameManager, PlayTimeFollowsTheRunAcrossCheckpointsAndAnErase) {
    GameHarness h(Parked());
    for (int i = 0; i < 8; ++i) {
        h.RunFor(10.3 + 0.45 * i);
        GameManager::Save();
        EXPECT_NEAR(h.settings().GetInt("PlayTime"), h.Time(), 0.5 + 1e-6) << "checkpoint " << i;
    }
    GameManager::Reset();
    ASSERT_FALSE(h.settings().HasKey("PlayTime"));
    h.RunFor(20);
    GameManager::Save();
    EXPECT_EQ(h.settings().GetInt("PlayTime"), 20) << "the erased game's time is not the new one's";
}
