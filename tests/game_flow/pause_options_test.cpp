// The pause panel and the player's options, played with the keys and taps a player uses.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/render/rect_transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/flashback.h"
#include "services/options.h"
#include "services/pause_menu.h"
#include "services/text_handler.h"

namespace {

// A checkpoint scene with a ten-second countdown and two intro lines.
GameHarness::Config PlayScene(const std::string& settings = "") {
    // Index 0 is the title that Quit leads back to; starting at 1 puts the test straight into
    // test/play.json. An empty settings path makes the harness use a temporary file and delete it,
    // while a given path is kept for a second harness to read.
    GameHarness::Config c;
    c.mounts = {{"test", DD_TEST_DATA "/game_flow"}};
    c.games = {"scenes/flow_title.json", "test/play.json", "test/quick.json", "test/quiet.json"};
    c.startScene = 1;
    c.settingsPath = settings;
    return c;
}

// Where a row of the panel is, in the world units taps are given in.
eng::Vec2 RowAt(GameHarness& h, PauseMenu::Row row) {
    // ScreenRect is in screen coordinates, so the row's centre is converted to world units here
    // and Tap converts it back.
    eng::Rect r = PauseMenu::Instance->RowRect(row)->ScreenRect();
    return h.engine().screen.ScreenToWorld({r.x + r.w / 2, r.y + r.h / 2});
}

// Two frames are the least a tap needs: the press arrives in the first and the release in the
// second.
void Choose(GameHarness& h, PauseMenu::Row row) {
    h.Tap(RowAt(h, row));
    h.Step(2);
}

void Pause(GameHarness& h) {
    h.PressKey(eng::Key::Escape);
    h.Step(2);
}

// Seconds the text box takes to type the intro's second line.
double SecondLineTime(GameHarness& h) {
    // WaitForText compares the whole shown text, so this must equal the line in test/play.json to
    // the letter.
    const std::string line = "Two, a longer second line.";
    EXPECT_TRUE(h.WaitForText("One."));
    h.RunFor(0.2);
    h.Tap({0, 0});
    EXPECT_TRUE(h.RunUntil([&] { return h.Shows("Tw"); }, 3));
    // The clock starts once "Tw" is visible, so the tap and the change of lines are not measured.
    // It is game time, so the speed of the machine does not matter.
    const double start = h.Time();
    EXPECT_TRUE(h.WaitForText(line));
    return h.Time() - start;
}

// Both the settings file and the options file beside it are deleted, or values left by an earlier
// run would be loaded. Only the name tells the files apart, so each test needs its own.
std::string TempSettings(const char* name) {
    std::string p = std::string(DD_TEST_OUT) + "/" + name + ".json";
    std::remove(p.c_str());
    std::remove(Options::PathBeside(p).c_str());
    return p;
}

}  // namespace

TEST(Pause, EscStopsGameTimeAndTheBarAndResumeGoesOnWhereItWas) {
    GameHarness h(PlayScene());
    ASSERT_TRUE(h.PlayIntro());
    h.RunFor(1);
    Pause(h);
    ASSERT_TRUE(PauseMenu::Instance->IsOpen());
    // Time and bar are read after the panel has opened, since the frames that Pause steps may
    // still move them.
    const double time = h.Time();
    const float bar = BarHandler::Instance->BuildValue;
    // RunFor counts unscaled time, so it ends after three seconds of frames even though h.Time()
    // does not move.
    h.RunFor(3);
    EXPECT_DOUBLE_EQ(h.Time(), time) << "game time stands still";
    EXPECT_FLOAT_EQ(BarHandler::Instance->BuildValue, bar) << "the countdown stands still";
    h.Screenshot("pause_panel.png");
    Choose(h, PauseMenu::Row::Resume);
    EXPECT_FALSE(PauseMenu::Instance->IsOpen());
    h.RunFor(1);
    // Choose steps two frames of its own, and part of them may count as game time. The tolerance
    // of 0.1 s is six frames.
    EXPECT_NEAR(h.Time(), time + 1, 0.1);
    EXPECT_LT(BarHandler::Instance->BuildValue, bar);
}

TEST(Pause, ATapOutsideThePanelResumesAndTouchesNothingBelow) {
    GameHarness h(PlayScene());
    // The line is fully typed before the pause, so typing cannot change the text later and a
    // difference can only come from the tap.
    ASSERT_TRUE(h.WaitForText("One."));
    Pause(h);
    const std::string shown = h.ShownText();
    h.Tap({0, -4.7f});  // the bottom edge, below the panel
    h.Step(2);
    EXPECT_FALSE(PauseMenu::Instance->IsOpen());
    EXPECT_EQ(h.ShownText(), shown) << "the tap that resumed did not advance the text";
}

TEST(Pause, QuitFromASceneReachesTheTitleWithTheCheckpointKept) {
    GameHarness h(PlayScene());
    ASSERT_TRUE(h.PlayIntro());
    // The default of -1 tells a missing save from a stored scene number.
    ASSERT_EQ(h.settings().GetInt("SceneNumber", -1), 1);
    Pause(h);
    Choose(h, PauseMenu::Row::Quit);
    ASSERT_TRUE(h.RunUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 0; }, 3));
    EXPECT_EQ(h.settings().GetInt("SceneNumber", -1), 1) << "Continue still starts at the checkpoint";
    // The same row does two things: from a scene it goes to the title with the program still
    // running, and only from the title does it request the end.
    EXPECT_FALSE(h.engine().QuitRequested());
    // On the title, Quit leaves the game.
    h.RunFor(1.5);
    Pause(h);
    Choose(h, PauseMenu::Row::Quit);
    EXPECT_TRUE(h.engine().QuitRequested());
}

TEST(Options, VolumesAndTextSpeedChangeThePlayersAndSurviveANewGameAndARestart) {
    const std::string settings = TempSettings("options_survive");
    double normalLine = 0;
    {
        GameHarness h(PlayScene(settings));
        // The normal pace is measured before any option changes, as the baseline for the second
        // harness.
        normalLine = SecondLineTime(h);
        Pause(h);
        Choose(h, PauseMenu::Row::Music);   // 75 %
        Choose(h, PauseMenu::Row::Music);   // 50 %
        Choose(h, PauseMenu::Row::Sounds);  // 75 %
        Choose(h, PauseMenu::Row::Speed);   // normal -> fast
        EXPECT_EQ(PauseMenu::Instance->Label(PauseMenu::Row::Music), "Music volume: 50%");
        EXPECT_EQ(PauseMenu::Instance->Label(PauseMenu::Row::Speed), "Text speed: fast");
        Choose(h, PauseMenu::Row::Resume);
        eng::AudioSource* music = AudioHandler::Instance->MusicPlayer;
        ASSERT_NE(music, nullptr);
        // The player's own volume is clamped before the option scales it: a Volume of 1.5 at 50%
        // is heard at 0.5, not 0.75.
        EXPECT_FLOAT_EQ(music->HeardVolume(), std::clamp(music->Volume, 0.0f, 1.0f) * 0.5f);
        eng::AudioSource* sfx = AudioHandler::Instance->SfxPlayer;
        EXPECT_FLOAT_EQ(sfx->HeardVolume(), std::clamp(sfx->Volume, 0.0f, 1.0f) * 0.75f);
        GameManager::Reset();  // a new game erases the save, not the options
        // Flush follows Reset so that the settings the next harness reads already have the save
        // erased.
        h.settings().Flush();
    }
    // The block above has destroyed the first harness, as only one may live at a time. The shared
    // path is what carries the options over.
    GameHarness again(PlayScene(settings));
    Options* o = Options::Of(again.engine());
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(o->SoundsVolume(), 0.75f);
    EXPECT_EQ(o->Speed(), Options::TextSpeed::Fast);
    EXPECT_LT(SecondLineTime(again), normalLine * 0.7) << "the fast pace types the line sooner";
}

TEST(Options, ABrokenOrMissingOptionsFileMeansTheDefaultsAndOneLogLine) {
    const std::string settings = TempSettings("options_broken");
    {
        GameHarness h(PlayScene(settings));
        EXPECT_TRUE(h.LogContains("options: none saved yet"));
        EXPECT_FLOAT_EQ(Options::Of(h.engine())->MusicVolume(), 1);
    }
    // The temporary stream replaces any earlier content and closes at the end of this statement,
    // so the file is complete on disk before the next harness reads it. A volume of 0.25 differs
    // from the default 1, so a half-accepted file would show.
    std::ofstream(Options::PathBeside(settings)) << "{\"float\": {\"MusicVolume\": 0.25";  // cut short
    GameHarness h(PlayScene(settings));
    Options* o = Options::Of(h.engine());
    EXPECT_FLOAT_EQ(o->MusicVolume(), 1);
    EXPECT_EQ(o->Speed(), Options::TextSpeed::Normal);
    EXPECT_FALSE(o->ReduceFlashing());
    // Every log line with the word "options" counts, so another message using it would also break
    // this test.
    int lines = 0;
    for (const std::string& l : h.Log())
        if (l.find("options") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(Options, ReduceFlashingSoftensTheFlashbacksPixels) {
    // The middle pixel before the flash and at its strongest, with and without softer flashes.
    auto flash = [](bool reduce, const char* shot, eng::Color& before) {
        // Each call has its own harness, destroyed on return, so the two runs never overlap.
        GameHarness h(PlayScene());
        if (reduce) Options::Of(h.engine())->SetReduceFlashing(true);
        h.RunFor(1);
        before = h.PixelAt(270, 480);
        auto* pic = Flashback::Instance->picture;
        // Only the colour is replaced; the alpha stays as it was, because the flash is followed
        // through it.
        pic->color = eng::Color{0.94f, 0.2f, 0.2f, pic->Alpha()};
        Flashback::Instance->ShowFlashback(0.3f, 1, 0);
        float peak = -1;
        eng::Color at;
        h.RunUntil([&] {
            // A pixel is read only when the alpha passes its highest value so far, so the last one
            // kept belongs to the strongest frame. Starting at -1 makes the first frame count even
            // at alpha 0.
            if (pic->Alpha() > peak) {
                peak = pic->Alpha();
                at = h.PixelAt(270, 480);
                if (peak >= 0.29f) h.Screenshot(shot);
            }
            return !Flashback::Instance->showing;
        }, 2);
        return at;
    };
    eng::Color plainBefore, softBefore;
    eng::Color full = flash(false, "flash_full.png", plainBefore);
    eng::Color soft = flash(true, "flash_soft.png", softBefore);
    // The sum of the channel differences: from (0.1, 0.1, 0.1) to (0.6, 0.2, 0.2) it is 0.7.
    auto distance = [](eng::Color a, eng::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    EXPECT_GT(distance(full, plainBefore), 0.5f) << "the full flash covers the scene";
    EXPECT_GT(distance(soft, softBefore), 0.05f) << "the soft flash still shows";
    // Each run is compared with its own earlier pixel. If the full flash moves it by 0.8, the soft
    // one must stay under 0.4.
    EXPECT_LT(distance(soft, softBefore), distance(full, plainBefore) * 0.5f) << "but much fainter";
}
