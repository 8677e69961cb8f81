// The text box: opening, typing with voice or blip, skipping, hiding, credits; and the picture.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/render/image.h"
#include "engine/render/rect_transform.h"
#include "engine/render/text.h"
#include "game_flow/scene_handler_new.h"
#include "harness/game_harness.h"
#include "services_fixture.h"
#include "services/audio_handler.h"
#include "services/colors.h"
#include "services/input_handler.h"
#include "services/text_handler.h"

namespace {

// Tolerances are written in frames because the tests look at the box only between steps, so a
// change can be noticed a frame or so after it is due.
constexpr double kFrame = GameHarness::kFrame;


// Starts a text box sequence on the text box itself (as a caller on its own object would).
eng::RoutineHandle StartOnBox(eng::Routine r) { return TextHandler::Instance->StartRoutine(std::move(r)); }

}  // namespace

TEST(TextHandler, TwentyLettersAtWriteSpeedTakeOneSecondAfterTheBoxOpens) {
    GameHarness h(Quiet());
    h.Step();
    TextHandler* t = TextHandler::Instance;
    // Twenty letters at 0.05 s each give the 1.0 s of typing that the total below counts on, after
    // the 0.2 s in which the box opens.
    t->WriteSpeed = 0.05f;
    const std::string line = "Twenty letters long.";
    ASSERT_EQ(line.size(), 20u);
    double start = h.Time();
    // The handle is kept because the last letter and the end of the routine are waited for
    // separately: ShownText tells the first, Running the second.
    auto run = StartOnBox(t->WriteText(line, AudioHandler::SpeechType::CALM, false));
    EXPECT_EQ(t->ShownText(), "") << "the box opens before the first letter";
    ASSERT_TRUE(h.RunUntil([&] { return !t->ShownText().empty(); }, 1));
    // The first letter may come from one frame before 0.2 s to three frames after it.
    EXPECT_NEAR(h.Time() - start, 0.2 + kFrame, 2 * kFrame);
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText() == line; }, 2));
    ASSERT_TRUE(h.RunUntil([&] { return !run.Running(); }, 1));
    EXPECT_NEAR(h.Time() - start, 0.2 + 1.0 + 2 * kFrame, 3 * kFrame);
    // The box fits the line and stays open.
    EXPECT_GT(t->BoxRect->sizeDelta.y, 10.0f);
    EXPECT_FLOAT_EQ(t->BoxRect->GetComponent<eng::Image>()->Alpha(), 1.0f);
    EXPECT_EQ(t->GetComponent<eng::Text>()->alignment, eng::TextAlignment::UpperCenter);
}

// The real root and its Monday scene: the second line typed over the rainy window.
TEST(TextHandler, ScreenshotOfATypedLine) {
    GameHarness h({.startScene = 1, .games = {"scenes/flow_title.json", "scenes/flow_monday.json"}});
    const std::string line = "Rain on the window. The same rain as last week.";
    ASSERT_TRUE(h.RunUntil([] { return TextHandler::Instance->ShownText() == "Monday."; }, 3));
    // The first line already stands whole here, so the tap has no typing left to cut short and the
    // next wait can expect the second line.
    h.RunFor(0.3);
    h.Tap({0, 0});
    ASSERT_TRUE(h.RunUntil([&] { return TextHandler::Instance->ShownText() == line; }, 5));
    std::string path = h.Screenshot("text_box_typed_line.png");
    ASSERT_FALSE(path.empty());
    // The box is drawn in the palette's off-white near the top, over the grey of the scene.
    eng::Color box = h.PixelAt(35, 110);
    EXPECT_NEAR(box.r, Colors::White.r, 0.03f);
    EXPECT_NEAR(box.b, Colors::White.b, 0.03f);
}

TEST(TextHandler, QuotedLinesAreVoicedAndNarrationBlips) {
    GameHarness h(Quiet());
    h.Step();
    TextHandler* t = TextHandler::Instance;
    eng::AudioSource* voice = AudioHandler::Instance->TextPlayer;
    // The escaped quote marks are part of the line itself. Both lines in this test pass ANGRY, so
    // it is the quotes, not the speech type, that decide between voice and blips.
    StartOnBox(t->WriteText("\"Fine.\"", AudioHandler::SpeechType::ANGRY, false));
    // Two characters are the opening quote and the F, early enough to catch the voice while the
    // line is still being typed.
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText().size() == 2; }, 1));
    EXPECT_EQ(voice->Clip, AudioHandler::Instance->SpeechAngry);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_GE(voice->Pitch, 0.75f);
    EXPECT_LE(voice->Pitch, 1.5f);
    EXPECT_EQ(voice->OneShotsPlaying(), 0u) << "a voice line plays no blips";
    h.RunFor(1);
    // The voice is stopped by hand, so that a clip found playing during the narration below could
    // not be a leftover of this line.
    voice->Stop();
    StartOnBox(t->Hide());
    h.RunFor(0.5);
    StartOnBox(t->WriteText("Rain.", AudioHandler::SpeechType::ANGRY, false));
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText().size() == 1; }, 1));
    EXPECT_GE(voice->OneShotsPlaying(), 1u);
    EXPECT_FLOAT_EQ(voice->Volume, 0.75f);
    EXPECT_FALSE(voice->isPlaying()) << "narration does not use the voice clip";
}

TEST(TextHandler, UnskippableLineIgnoresClicksAndSkippableOneCompletesSilently) {
    GameHarness h(Quiet());
    h.Step();
    TextHandler* t = TextHandler::Instance;
    const std::string line = "A line that takes its time to type.";
    // Input is switched on so that the tap is not ignored merely because input is off; the line
    // itself has to be what refuses it.
    InputHandler::Instance->Enable();
    StartOnBox(t->WriteText(line, AudioHandler::SpeechType::CALM, false));
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText().size() == 4; }, 1));
    // With no listener on Click, the tap has nothing to reach and the typing goes on at its own
    // pace.
    EXPECT_TRUE(InputHandler::Click.empty());
    h.Tap({0, 0});
    h.Step(3);
    // A skip would show all 35 characters at once; fewer than 8 means only a few more were typed
    // since the fourth.
    EXPECT_LT(t->ShownText().size(), 8u);
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText() == line; }, 3));

    StartOnBox(t->Hide());
    h.RunFor(0.5);
    StartOnBox(t->WriteText(line, AudioHandler::SpeechType::CALM, true));
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText().size() == 4; }, 1));
    size_t shotsBefore = AudioHandler::Instance->TextPlayer->OneShotsPlaying();
    h.Tap({0, 0});
    // The remaining 31 characters must appear within four frames, far sooner than typing them
    // would allow.
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText() == line; }, 4 * kFrame));
    // One more blip is allowed for a letter typed around the tap; a blip for each skipped letter
    // would go over this.
    EXPECT_LE(AudioHandler::Instance->TextPlayer->OneShotsPlaying(), shotsBefore + 1);
}

TEST(TextHandler, HideFadesTheTextThenClosesTheBoxInPointTwoSecondsAndTwoFrames) {
    GameHarness h(Quiet());
    h.Step();
    TextHandler* t = TextHandler::Instance;
    // No wait between letters: only the hiding is measured here, and the clock starts once the
    // writing has ended.
    t->WriteSpeed = 0;
    auto write = StartOnBox(t->WriteText("Short.", AudioHandler::SpeechType::CALM, false));
    ASSERT_TRUE(h.RunUntil([&] { return !write.Running(); }, 1));
    double start = h.Time();
    auto hide = StartOnBox(t->Hide());
    // Halfway through the 0.2 s the text is already transparent but its string is still there; it
    // is cleared only by the end.
    h.RunFor(0.1);
    EXPECT_NEAR(t->GetComponent<eng::Text>()->Alpha(), 0.0f, 0.01f);
    EXPECT_EQ(t->ShownText(), "Short.");
    ASSERT_TRUE(h.RunUntil([&] { return !hide.Running(); }, 1));
    EXPECT_NEAR(h.Time() - start, 0.2 + 2 * kFrame, 2 * kFrame);
    EXPECT_EQ(t->ShownText(), "");
    // The emptied text is opaque again, so the fade does not carry over to the next line.
    EXPECT_FLOAT_EQ(t->GetComponent<eng::Text>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(t->BoxRect->sizeDelta.y, 0.0f);
    EXPECT_FLOAT_EQ(t->BoxRect->GetComponent<eng::Image>()->Alpha(), 0.0f);
}

TEST(TextHandler, CreditsAreRedBugVoicedAndNeverSkipped) {
    GameHarness h(Quiet());
    h.Step();
    TextHandler* t = TextHandler::Instance;
    InputHandler::Instance->Enable();
    double start = h.Time();
    auto run = StartOnBox(t->WriteCredits("Made by us."));
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText().size() == 2; }, 1));
    EXPECT_EQ(t->GetComponent<eng::Text>()->color, Colors::Red);
    EXPECT_EQ(AudioHandler::Instance->TextPlayer->Clip, AudioHandler::Instance->SpeechBug);
    EXPECT_TRUE(InputHandler::Click.empty());
    ASSERT_TRUE(h.RunUntil([&] { return !run.Running(); }, 2));
    // Eleven characters at 0.05 s make 0.55 s, without the 0.2 s for opening a box that a written
    // line needs.
    EXPECT_NEAR(h.Time() - start, 11 * 0.05 + kFrame, 3 * kFrame);
    EXPECT_FLOAT_EQ(t->BoxRect->GetComponent<eng::Image>()->Alpha(), 0.0f) << "credits have no box";
}

TEST(TextHandler, MessageShowsWholeForItsDurationThenHides) {
    GameHarness h(Quiet());
    h.Step();
    TextHandler* t = TextHandler::Instance;
    double start = h.Time();
    auto run = StartOnBox(t->WriteMessage("Hit!", 0.5, 1.0));
    ASSERT_TRUE(h.RunUntil([&] { return t->ShownText() == "Hit!"; }, 2));
    // The 0.5 s delay comes first, then 0.2 s for the box, so the message appears at about 0.7 s.
    EXPECT_NEAR(h.Time() - start, 0.5 + 0.2 + kFrame, 3 * kFrame);
    // The test never enables input itself: it is on while the message stands and off again once
    // the routine ends.
    EXPECT_TRUE(InputHandler::Instance->IsEnabled());
    // This stops 0.1 s short of the 1.0 s duration, when the message must still be whole.
    h.RunFor(0.9);
    EXPECT_EQ(t->ShownText(), "Hit!");
    ASSERT_TRUE(h.RunUntil([&] { return !run.Running(); }, 1));
    EXPECT_FALSE(InputHandler::Instance->IsEnabled());
    EXPECT_EQ(t->ShownText(), "");
}

// A message's box is fitted to the message and the message is in the box's own colour, whatever
// the text element held before: nothing (after a Hide), a longer typed line, or a red credits line.
TEST(TextHandler, AMessageBoxFitsTheMessageWhateverCameBefore) {
    struct Before {
        const char* name;
        std::function<eng::Routine(TextHandler*)> use;
    };
    const std::string message = "Reloading... and a second line of it, to make it wrap once or twice.";
    const Before cases[] = {
        {"a hidden box", [](TextHandler* t) { return t->Hide(); }},
        {"a longer line", [](TextHandler* t) {
             return t->WriteText("A long line that needs three rows of the box, or more than that, when it wraps "
                                 "in the width of the panel on a phone screen held upright.",
                                 AudioHandler::SpeechType::CALM, false);
         }},
        {"a credits line", [](TextHandler* t) { return t->WriteCredits("Red."); }},
    };
    for (const Before& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own harness, so only its own earlier use of the box can affect the
        // message.
        GameHarness h(Quiet());
        h.Step();
        TextHandler* t = TextHandler::Instance;
        t->WriteSpeed = 0;
        auto* text = t->GetComponent<eng::Text>();
        const std::string old = text->text;
        // The message is put into the text element just long enough to measure its height, plus 10
        // for the box's margin, and the old text is then restored so that the case starts
        // undisturbed.
        text->text = message;
        const float fits = text->PreferredHeight() + 10;
        text->text = old;
        auto before = StartOnBox(c.use(t));
        ASSERT_TRUE(h.RunUntil([&] { return !before.Running(); }, 3));
        auto run = StartOnBox(t->WriteMessage(message, 0, 1));
        ASSERT_TRUE(h.RunUntil([&] { return t->ShownText() == message; }, 1));
        // A box sized from the earlier text would miss this: too small after a Hide, which leaves
        // the text empty, and too tall after the longer line.
        EXPECT_NEAR(t->BoxRect->sizeDelta.y, fits, 0.5f);
        // The credits case gives this check its weight, as it leaves the text red.
        EXPECT_EQ(text->color, t->TextColor);
        ASSERT_TRUE(h.RunUntil([&] { return !run.Running(); }, 2));
    }
}
