// The intro/outro sequencer and the mini-game base, driven like a player: taps on the catcher.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/black_screen.h"
#include "services/input_handler.h"
#include "services/noise_screen.h"
#include "engine/audio/audio_source.h"
#include "engine/settings/settings.h"

namespace {
// Tests start at an index into this list: 0 is Title, 1 Play, 2 Quick, 3 Quiet. From Play a win
// leads on to Quick and a loss back to Title.
const std::vector<std::string> kPlayList = {"scenes/flow_title.json", "test/play.json", "test/quick.json",
                                            "test/quiet.json"};
constexpr double kFrame = GameHarness::kFrame;
}  // namespace

TEST(IntroOutro, StartUpLogsSavesResetsThenStartsAfterTheLastClick) {
    GameHarness h(FlowConfig(kPlayList, 1));
    ASSERT_TRUE(h.RunUntilLog("Play = TESTRESET", 1));
    int started = h.LogIndex("Play = STARTED");
    int saved = h.LogIndex("GAME SAVED at Play");
    int reset = h.LogIndex("Play = TESTRESET");
    // The order checks below would also hold if the first index were negative, so the presence of
    // that entry is checked on its own.
    EXPECT_GE(started, 0);
    EXPECT_LT(started, saved);
    EXPECT_LT(saved, reset);
    // The checkpoint is stored before any line is shown.
    EXPECT_EQ(h.settings().GetInt("SceneNumber", -1), 1);
    EXPECT_EQ(h.ShownText(), "");

    ASSERT_TRUE(WaitForLine(h, "One."));
    h.RunFor(1);  // nothing moves on without a click
    EXPECT_EQ(h.ShownText(), "One.");
    EXPECT_FALSE(h.LogContains("STARTGAME"));
    Click(h);
    ASSERT_TRUE(WaitForLine(h, "Two, a longer second line."));
    EXPECT_FALSE(CurrentGame(h)->GameRunning);
    Click(h);
    ASSERT_TRUE(h.RunUntilLog("Play = STARTGAME", 1));
    EXPECT_TRUE(CurrentGame(h)->GameRunning);
    EXPECT_LT(reset, h.LogIndex("Play = STARTGAME"));
    EXPECT_EQ(CurrentGame(h)->resets, 1);
    EXPECT_FALSE(InputHandler::Instance->IsEnabled()) << "presses must reach the game during play";
}

TEST(IntroOutro, ClickDuringTypingCompletesTheLineAndTheNextClickAdvances) {
    GameHarness h(FlowConfig(kPlayList, 1));
    ASSERT_TRUE(WaitForLine(h, "One."));
    Click(h);
    const std::string full = "Two, a longer second line.";
    // The old line may still be on screen, so length alone proves nothing: "One." has four
    // characters but is not a prefix of the second line. At least three characters of the new
    // line, yet fewer than all 26, mean that typing is under way.
    ASSERT_TRUE(h.RunUntil([&] { return h.ShownText().size() >= 3 && full.starts_with(h.ShownText()); }, 2));
    ASSERT_LT(h.ShownText().size(), full.size());
    Click(h);
    // Completed at the typing loop's next step (WriteSpeed 0.04 s), silently.
    ASSERT_TRUE(h.WaitForText(full, 0.1));
    // Had the click done both jobs, the line would be gone or play begun within this half second.
    h.RunFor(0.5);
    EXPECT_EQ(h.ShownText(), full);
    EXPECT_FALSE(CurrentGame(h)->GameRunning) << "the completing click must not also advance";
    Click(h);
    EXPECT_TRUE(h.RunUntilLog("Play = STARTGAME", 1));
}

TEST(IntroOutro, OneClickAfterACompleteLineAdvancesWithoutSkippingTheNext) {
    GameHarness h(FlowConfig(kPlayList, 1));
    ASSERT_TRUE(WaitForLine(h, "One."));
    Click(h);  // Click held the stale Skip and Write: only Write may run
    // A leftover skip would make the text jump to all 26 characters, so it would not be seen at a
    // length from 1 to 9.
    bool sawPartial = h.RunUntil([&] { return !h.ShownText().empty() && h.ShownText() != "One." && h.ShownText().size() < 10; }, 1);
    EXPECT_TRUE(sawPartial) << "the second line must be typed, not shown at once";
}

TEST(IntroOutro, WinWithoutLinesLeavesAtOnceThroughAHalfSecondBlackFade) {
    GameHarness h(FlowConfig({"scenes/flow_title.json", "test/quick.json", "test/quiet.json"}, 1));
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTED", 5));
    // Both times are read from the log entries, so the frames at which the test itself looks do
    // not blur the measure.
    double won = h.LogTime("Quick = STARTGAME");
    double next = h.LogTime("Quiet = STARTED");
    // End of frame, 0.5 s of fade, its closing frame, then the new scene's first frame.
    EXPECT_NEAR(next - won, 0.5 + 2 * kFrame, 2 * kFrame);
    EXPECT_TRUE(BlackScreen::Instance->Active);
    // The next intro fades the black out over 0.5 s before anything else.
    h.RunFor(0.5 - 2 * kFrame);
    // Checked just short of the half second and again just after it, so a fade that ends early
    // fails as surely as one that ends late.
    EXPECT_TRUE(BlackScreen::Instance->Active);
    ASSERT_TRUE(h.RunUntil([] { return !BlackScreen::Instance->Active; }, 4 * kFrame));
}

TEST(IntroOutro, LossNotOkToFailFadesOutForOneSecondAndReturnsToTheTitle) {
    GameHarness h(FlowConfig(kPlayList, 1));
    ASSERT_TRUE(WaitForLine(h, "One."));
    Click(h);
    ASSERT_TRUE(WaitForLine(h, "Two, a longer second line."));
    Click(h);
    ASSERT_TRUE(h.RunUntilLog("Play = STARTGAME", 1));
    auto* music = AudioHandler::Instance->MusicPlayer.Get();
    ASSERT_TRUE(music->isPlaying());
    // Kept to compare after the fade: the player must be stopped with its volume back at this
    // level, or the change would carry over to later music.
    float volume = music->Volume;
    CurrentGame(h)->End(false, 0);
    ASSERT_TRUE(WaitForLine(h, "Lost."));
    Click(h);
    double clicked = h.Time();
    ASSERT_TRUE(h.RunUntilLog("Title = STARTED", 2));
    EXPECT_NEAR(h.LogTime("Title = STARTED") - clicked, 1.0 + kFrame, 2 * kFrame);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->Volume, volume);
    EXPECT_FALSE(h.LogContains("Quick = STARTED"));
}

// The loss happens in scene 1 and must land on Quiet, scene 3. Play at 2 would be the plain next
// scene, and Title at 0 the way back for a loss that is not ok, so reaching either would show the
// wrong branch.
TEST(IntroOutro, LossOkToFailGoesToGoToScene) {
    GameHarness h(FlowConfig({"scenes/flow_title.json", "test/fail_ok.json", "test/play.json", "test/quiet.json"}, 1));
    ASSERT_TRUE(h.RunUntilLog("FailOk = STARTGAME", 2));
    CurrentGame(h)->End(false, 0);
    ASSERT_TRUE(WaitForLine(h, "Try the other way."));
    Click(h);
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTED", 2));
    EXPECT_FALSE(h.LogContains("Play = STARTED"));
    // A Title entry logged before FailOk would do no harm; one after it would mean the loss fell
    // back to the title.
    EXPECT_FALSE(h.LogContains("Title = STARTED") && h.LogIndex("Title = STARTED") > h.LogIndex("FailOk = STARTED"));
}

TEST(IntroOutro, EmptyFailTextRestartsPlayWithoutReset) {
    GameHarness h(FlowConfig(kPlayList, 3));
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTGAME", 2));
    FlowTestGame* game = CurrentGame(h);
    game->End(false, 0);
    // The loss leaves play stopped for at least a frame before the restart. The second start comes
    // with the reset count still at 1 and on the same scene object, so state from the first play
    // carries over unless StartGame clears it.
    h.Step();
    EXPECT_FALSE(game->GameRunning);
    ASSERT_TRUE(h.RunUntil([&] { return game->starts == 2; }, 1));
    EXPECT_TRUE(game->GameRunning);
    EXPECT_EQ(game->resets, 1);
    EXPECT_EQ(h.CurrentScene(), game->object());
}

TEST(IntroOutro, NoiseOutroCutsToNoiseAndTheNextIntroClearsIt) {
    GameHarness h(FlowConfig({"scenes/flow_title.json", "test/quick_noise.json", "test/quiet.json"}, 1));
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTED", 5));
    EXPECT_TRUE(NoiseScreen::Instance->Active);
    EXPECT_FALSE(BlackScreen::Instance->Active);
    double started = h.LogTime("Quiet = STARTED");
    // The noise clears in half the time the black fade takes, so the early and late checks sit
    // around 0.25 s.
    h.RunFor(0.25 - 2 * kFrame);
    EXPECT_TRUE(NoiseScreen::Instance->Active);
    ASSERT_TRUE(h.RunUntil([] { return !NoiseScreen::Instance->Active; }, 4 * kFrame));
    EXPECT_NEAR(h.Time() - started, 0.25, 2 * kFrame);
    // No lines: play starts once the (already closed) box has been hidden again.
    EXPECT_TRUE(h.RunUntilLog("Quiet = STARTGAME", 1));
    EXPECT_FALSE(BlackScreen::Instance->Active);
}

TEST(IntroOutro, SpaceKeyWinsTheScene) {
    GameHarness h(FlowConfig(kPlayList, 1));
    ASSERT_TRUE(h.RunUntil([&] { return !h.ShownText().empty(); }, 2));
    // Pressed as soon as the first line begins to show, so the win cuts the intro short and play
    // is skipped altogether.
    h.PressKey(eng::Key::Space);
    ASSERT_TRUE(WaitForLine(h, "Won.", 2));
    Click(h);
    ASSERT_TRUE(h.RunUntilLog("Quick = STARTED", 2));
    EXPECT_FALSE(h.LogContains("Play = STARTGAME"));
}

TEST(IntroOutro, SpaceKeyOnASceneWithoutIntroOutroDoesNothing) {
    GameHarness bare(FlowConfig({"test/bare.json", "test/quick.json"}, 0));
    bare.RunFor(0.5);
    bare.PressKey(eng::Key::Space);
    bare.RunFor(2);
    EXPECT_FALSE(bare.LogContains("Quick = STARTED"));
    EXPECT_EQ(bare.CurrentScene()->name, "Bare");
}

TEST(IntroOutro, TwoEndingsOfOnePlayLeaveOnlyOnce) {
    GameHarness h(FlowConfig({"scenes/flow_title.json", "test/quiet.json", "test/quick.json", "test/quiet.json"}, 1));
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTGAME", 2));
    // Three endings come in a row for one play. If a second one counted, the scene number would
    // pass 2 or another scene would hang under the handler beside the first.
    CurrentGame(h)->End(true, 0);
    h.PressKey(eng::Key::Space);
    CurrentGame(h)->End(true, 0);
    ASSERT_TRUE(h.RunUntilLog("Quick = STARTED", 2));
    h.RunFor(0.2);
    EXPECT_EQ(SceneHandler_new::Instance->CurrentSceneNumber, 2);
    EXPECT_EQ(SceneHandler_new::Instance->object()->ChildCount(), 1u);
}

TEST(IntroOutro, SpaceDuringTheHandOverToPlayEndsTheSceneAndPlayNeverStarts) {
    GameHarness h(FlowConfig(kPlayList, 1));
    ASSERT_TRUE(h.RunUntil([&] { return CurrentGame(h) != nullptr; }, 2));
    FlowTestGame* game = CurrentGame(h);
    ASSERT_TRUE(WaitForLine(h, "One."));
    Click(h);
    ASSERT_TRUE(WaitForLine(h, "Two, a longer second line."));
    Click(h);  // the box starts closing before play begins
    // This guards the timing the test depends on: were play already running, Space would end a
    // started game and the hand-over would go untested.
    ASSERT_FALSE(game->GameRunning);
    h.PressKey(eng::Key::Space);
    h.RunFor(0.5);  // well past the close
    EXPECT_EQ(game->starts, 0);
    EXPECT_FALSE(game->GameRunning);
    EXPECT_FALSE(h.LogContains("Play = STARTGAME"));
    ASSERT_TRUE(WaitForLine(h, "Won.", 2));
    // No countdown runs under the win line, so nothing can lose the scene now.
    h.RunFor(12);
    EXPECT_FALSE(BarHandler::Instance->TimesUp);
    EXPECT_FALSE(h.LogContains("Lost."));
    Click(h);
    EXPECT_TRUE(h.RunUntilLog("Quick = STARTED", 2));
}

TEST(IntroOutro, EndPlayCountsOncePerPlayAndNeverOutsidePlay) {
    GameHarness h(FlowConfig(kPlayList, 3));
    ASSERT_TRUE(h.RunUntil([&] { return CurrentGame(h) != nullptr; }, 2));
    FlowTestGame* game = CurrentGame(h);
    EXPECT_FALSE(game->EndPlay(true)) << "before play begins";
    ASSERT_TRUE(h.RunUntilLog("Quiet = STARTGAME", 2));
    // The first result stands: the loss is taken, the win reported right after it is turned down,
    // and the second start below shows that the fail path ran.
    EXPECT_TRUE(game->EndPlay(false));
    EXPECT_FALSE(game->EndPlay(true)) << "the same play again";
    // No fail lines: play goes on in the same scene, and that play can end once more.
    ASSERT_TRUE(h.RunUntil([&] { return game->starts == 2; }, 1));
    EXPECT_TRUE(game->EndPlay(true));
}
