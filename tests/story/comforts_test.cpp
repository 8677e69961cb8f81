// The player's comforts around the story: the title's tap hint, the content note before the first
// new game, the saved mark at a checkpoint and the desktop's note on the phone's sensors.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/render/text_mesh.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/corner_note.h"
#include "services/options.h"
#include "story/story_test_util.h"
#include "story/title_screen.h"

namespace {

// Opens at scene 0, the title. The note counts as read unless a caller passes false, so the tap
// hint's tests never have to deal with the card.
GameHarness::Config FirstVisit(bool noteSeen = true) {
    GameHarness::Config c;
    c.startScene = 0;
    c.contentNoteSeen = noteSeen;
    return c;
}

// World position of a child of the title, found by name. A missing title or button is recorded as
// a failure and gives the origin, so the caller's tap still has a point and nothing dereferences
// null.
eng::Vec2 ButtonAt(const char* name) {
    TitleScreen* title = TitleScreen::Instance;
    eng::Object* button = title ? title->object()->Find(name) : nullptr;
    EXPECT_NE(button, nullptr) << name;
    return button ? button->Position().xy() : eng::Vec2();
}

}  // namespace

// The two samples bracket the fade in: fully clear at 3 s, more than half opaque at 6 s. After the
// tap it has 1.5 s to reach exactly 0.
TEST(TapHint, ComesOnAFirstVisitWithoutAPressAndGoesWithTheTap) {
    GameHarness h(FirstVisit());
    ASSERT_NE(h.WaitForGame<TitleScreen>(), nullptr);
    eng::TextMesh* hint = TitleScreen::Instance->TapHint;
    ASSERT_NE(hint, nullptr);
    h.RunFor(3);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0) << "quiet at first";
    h.RunFor(3);
    EXPECT_GT(hint->Alpha(), 0.5f);
    h.Screenshot("title_tap_hint.png");
    h.Tap({0, 0});
    h.RunFor(1.5);
    EXPECT_FLOAT_EQ(hint->Alpha(), 0);
}

TEST(TapHint, ATapBeforeItsTimeKeepsItAway) {
    GameHarness h(FirstVisit());
    ASSERT_NE(h.WaitForGame<TitleScreen>(), nullptr);
    h.RunFor(2);
    h.Tap({0, 0});
    // This ends at 7 s, past the 6 s at which an untouched title already shows the hint, so a hint
    // that was merely late would be caught.
    h.RunFor(5);
    EXPECT_FLOAT_EQ(TitleScreen::Instance->TapHint->Alpha(), 0);
}

TEST(ContentNote, ShowsBeforeTheFirstNewGameOnlyAndOneTapGoesOn) {
    const std::string settings = std::string(DD_TEST_OUT) + "/content_note.json";
    // Both visits share these files, so leftovers of an earlier run must go first, or visit 0
    // would find the note already read.
    std::remove(settings.c_str());
    std::remove(Options::PathBeside(settings).c_str());
    for (int visit = 0; visit < 2; ++visit) {
        GameHarness::Config c = FirstVisit(false);
        c.settingsPath = settings;
        GameHarness h(c);
        ASSERT_NE(h.WaitForGame<TitleScreen>(), nullptr);
        // The config passes false on both visits, so the true expected on visit 1 can only come
        // from what visit 0 saved.
        EXPECT_EQ(Options::Of(h.engine())->ContentNoteSeen(), visit == 1);
        EXPECT_NE(TitleScreen::Instance->ContentNote.Get(), nullptr);
        h.RunFor(1.5);
        h.Tap({0, 0});  // the roaches go, the buttons come
        h.RunFor(2);
        eng::Object* card = TitleScreen::Instance->ContentNote;
        h.Tap(ButtonAt("Newgame"));
        h.Step(3);
        if (visit == 0) {
            ASSERT_TRUE(card->ActiveInHierarchy()) << "the first new game waits for the note";
            // A second look after a full second shows that the card waits for a tap and does not
            // time out.
            h.RunFor(1);
            ASSERT_TRUE(card->ActiveInHierarchy());
            h.Screenshot("content_note.png");
            EXPECT_FALSE(h.LogContains(" = STARTED")) << "no scene before the tap";
            h.Tap({0, 0});
        } else {
            EXPECT_FALSE(card->ActiveInHierarchy()) << "read once, never again";
        }
        // Visit 0 gets here by the tap on the card, visit 1 straight from the press on Newgame.
        ASSERT_TRUE(h.RunUntil([] { return SceneHandler_new::Instance->CurrentSceneNumber == 1; }, 3));
        EXPECT_TRUE(Options::Of(h.engine())->ContentNoteSeen());
    }
}

TEST(SavedMark, ShowsForAMomentAtACheckpoint) {
    auto h = story_test::Open("scenes/alarmclock_day.json");
    ASSERT_TRUE(h->RunUntilLog("GAME SAVED", 2));
    ASSERT_NE(SavedMark::Instance, nullptr);
    // The log line may come before the mark is up, hence the half second of grace. The mark must
    // be gone 2.8 s after it is first seen.
    ASSERT_TRUE(h->RunUntil([] { return SavedMark::Instance->Showing(); }, 0.5));
    h->RunFor(0.3);
    h->Screenshot("saved_mark.png");
    h->RunFor(2.5);
    EXPECT_FALSE(SavedMark::Instance->Showing());
}

TEST(SensorHint, TheCookOnADesktopSaysWhatTiltsThePhoneAndHeadlessSaysNothing) {
    for (bool desktop : {false, true}) {
        auto h = story_test::Open("scenes/cook_breakfast.json");
        // Set before the intro is played, so the hint is never judged on a flag that changed
        // midway.
        h->input().SetSensorsEmulated(desktop);
        ASSERT_TRUE(h->PlayIntro());
        h->RunFor(1);
        ASSERT_NE(SensorHint::Instance, nullptr);
        if (!desktop) {
            EXPECT_EQ(SensorHint::Instance->Shown(), "");
            continue;
        }
        EXPECT_EQ(SensorHint::Instance->Shown(), SensorHint::Instance->TiltText);
        // Without this, the comparison above would also pass with both texts empty.
        EXPECT_NE(SensorHint::Instance->TiltText, "");
        h->Screenshot("cook_desktop_hint.png");
    }
}
