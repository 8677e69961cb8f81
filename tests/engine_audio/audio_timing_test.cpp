// Player state runs on game time alone, so a run without a sound device behaves like one with it.
#include <algorithm>
#include <string>

#include "audio_fixture.h"

namespace {
using namespace audio_test;

// Pins down how many 1/60 s steps a source goes on playing, without asking for a sound device.
// Most tests start sounds on the fixture's source, step a chosen number of frames and read
// isPlaying, time and OneShotsPlaying around the expected end. The frame counts come from the
// remaining length divided by pitch, times 60. The AudioModule tests build their own engines,
// since they vary how the module or the source comes into being.
struct LengthCase {
    float length;
    float pitch;
    int frames;  // frames of 1/60 s until the player reads stopped
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one AudioFixture already has.
class ClipEndTest : public AudioFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ClipEndTest, StopsOnceGameTimeCoversLengthOverPitch) {
    const LengthCase c = GetParam();
    source->Clip = ClipOf(c.length);
    source->Pitch = c.pitch;
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Stops one frame short so that both sides of the end are checked. With length 1 and pitch 2,
    // 29 frames reach 0.967 s and the 30th reaches 1 s.
    Steps(c.frames - 1);
    EXPECT_TRUE(source->isPlaying()) << "one frame before the end";
    EXPECT_NEAR(source->time(), (c.frames - 1) * kStep * c.pitch, 1e-4);
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
    // A clip that ran out reads time 0, not its length, the same as after Stop.
    EXPECT_EQ(source->time(), 0.0f);
}

// Each count is length / pitch * 60 and comes out whole, for example 0.25 / 1.5 * 60 = 10. A new
// case that gives a fraction must be rounded up, because the clip ends on the first frame that
// covers it.
INSTANTIATE_TEST_SUITE_P(Pitches, ClipEndTest,
                         ::testing::Values(LengthCase{1.0f, 1.0f, 60}, LengthCase{1.0f, 2.0f, 30},
                                           LengthCase{1.0f, 0.5f, 120}, LengthCase{0.5f, 1.0f, 30},
                                           LengthCase{0.25f, 1.5f, 10}));

using AudioTiming = AudioFixture;

TEST_F(AudioTiming, PitchChangedWhilePlayingCountsFromThen) {
    source->Clip = ClipOf(1.0f);
    source->Play();
    Steps(30);  // half the clip at pitch 1
    source->Pitch = 2;
    // The remaining 0.5 s at pitch 2 takes 0.25 s, or 15 frames. If the new pitch were applied to
    // the time already played, the clip would be over at once.
    EXPECT_EQ(FramesUntilStopped(), 15);
}

TEST_F(AudioTiming, ZeroPitchHoldsTheClip) {
    source->Clip = ClipOf(0.5f);
    source->Pitch = 0;
    source->Play();
    // 300 frames are 5 s, ten times the clip's length. Pitch 0 counts as playing without progress,
    // not as paused or stopped.
    Steps(300);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTiming, LoopKeepsPlayingAndWraps) {
    source->Clip = ClipOf(0.5f);
    source->Loop = true;
    source->Play();
    Steps(100);  // 1.667 s: three full rounds and a third
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 100 * kStep - 1.5f, 1e-3);
    source->Loop = false;  // the current round plays out
    // The position is 0.167 s into the round, so 0.333 s remain, which is 20 frames.
    EXPECT_EQ(FramesUntilStopped(), 20);
}

TEST_F(AudioTiming, OneShotsOverlapEachOtherAndTheClip) {
    auto shot = ClipOf(0.5f, "shot");
    source->Clip = ClipOf(2.0f);
    source->Play();
    source->PlayOneShot(shot);
    Steps(6);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot);
    EXPECT_EQ(source->OneShotsPlaying(), 3u);
    // This makes 30 frames for the first one-shot and 24 for the other two, which need 6 more.
    // Those two end together, so the 0.5f argument has no effect on duration.
    Steps(24);  // the first has had its 0.5 s
    EXPECT_EQ(source->OneShotsPlaying(), 2u);
    Steps(6);
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_TRUE(source->isPlaying()) << "one-shots do not touch the main clip";
}

TEST_F(AudioTiming, OneShotsFollowThePlayersPitch) {
    source->PlayOneShot(ClipOf(1.0f));
    source->Pitch = 2;  // a later pitch change speeds up sounds already playing
    // 1 s at pitch 2 is 30 frames. Had the one-shot kept the pitch it started with, it would last
    // 60.
    Steps(29);
    EXPECT_EQ(source->OneShotsPlaying(), 1u);
    Steps(1);
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
}

TEST_F(AudioTiming, StopEndsClipAndOneShots) {
    source->Clip = ClipOf(1.0f);
    source->Loop = true;
    source->Play();
    source->PlayOneShot(ClipOf(1.0f));
    Steps(10);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_EQ(source->time(), 0.0f);
    // Stepping on after Stop shows that the Loop flag, still set, does not bring the clip back.
    Steps(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTiming, PauseHoldsEverythingUntilUnPause) {
    source->Clip = ClipOf(1.0f);
    source->Play();
    source->PlayOneShot(ClipOf(0.5f));
    Steps(20);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // 200 frames would outlast both sounds, so anything still advancing during the pause would
    // have ended by now.
    Steps(200);
    EXPECT_EQ(source->OneShotsPlaying(), 1u);
    EXPECT_NEAR(source->time(), 20 * kStep, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The one-shot had used 20 of its 30 frames, so these ten finish it. The clip then stands at
    // 30 of 60, which leaves the 30 expected below.
    Steps(10);
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
    EXPECT_EQ(FramesUntilStopped(), 30);
}

TEST_F(AudioTiming, PlayRestartsFromTheStart) {
    source->Clip = ClipOf(1.0f);
    source->Play();
    Steps(45);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // A full 60 frames, not the 15 that were left before the second Play.
    EXPECT_EQ(FramesUntilStopped(), 60);
}

TEST_F(AudioTiming, PuttingAnotherClipOnThePlayerEndsTheOldOne) {
    source->Clip = ClipOf(1.0f, "a");
    source->Play();
    Steps(5);
    source->Clip = ClipOf(1.0f, "b");
    // Read straight after the assignment with no Step between, so the swap has to show at once and
    // not at the next update.
    EXPECT_FALSE(source->isPlaying()) << "b was never started";
    Steps(5);
    source->Clip.reset();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTiming, SetTimeJumpsWithinTheClip) {
    source->Clip = ClipOf(1.0f);
    source->Play();
    source->SetTime(0.75f);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    // 0.25 s are left after the jump, which is 15 frames.
    EXPECT_EQ(FramesUntilStopped(), 15);
}

TEST_F(AudioTiming, NothingPlaysWithoutAClipOrOnADisabledPlayer) {
    // Play with no clip and a one-shot of null are both accepted quietly and start nothing.
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0u);

    source->Clip = ClipOf(1.0f);
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(ClipOf(1.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
}

TEST_F(AudioTiming, DisablingStopsAndEnablingPlaysOnAwake) {
    source->Clip = ClipOf(1.0f);
    source->Play();
    source->PlayOneShot(ClipOf(1.0f));
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0u);

    // Set while the object is inactive, so that activating it is what starts the clip. The fixture
    // had turned the flag off, and the earlier Play is not resumed by itself.
    source->PlayOnAwake = true;
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioModule, PlayOnAwakeStartsWhenCreated) {
    eng::Engine engine(Quiet());
    engine.AddModule<eng::Audio>(false, "test run");
    // As a template copy is made: the fields are set before the creation steps run.
    engine.BeginBatch();
    eng::Object* o = engine.CreateObject("Music");
    auto* s = o->AddComponent<eng::AudioSource>();
    // PlayOnAwake is left alone here, so the test also relies on it being on by default.
    s->Clip = ClipOf(1.0f);
    engine.EndBatch();
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioModule, SaysOnceThatSoundIsOff) {
    eng::Engine engine(Quiet());
    engine.AddModule<eng::Audio>(false, "headless run");
    auto* s = engine.CreateObject("P")->AddComponent<eng::AudioSource>();
    s->Clip = ClipOf(0.1f);
    s->Play();
    for (int i = 0; i < 30; ++i) engine.Step(kStep);
    const auto& log = engine.LogLines();
    // Matching part of the line also counts a second message with a different reason. The exact
    // search below then checks that the reason given to AddModule is the one logged.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("sound is off") != std::string::npos; }), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "sound is off: headless run"), log.end());
    EXPECT_FALSE(engine.Module<eng::Audio>()->SoundOn());
}

TEST(AudioModule, PlayersWorkWithoutAModuleSetUp) {
    eng::Engine engine(Quiet());
    auto* s = engine.CreateObject("P")->AddComponent<eng::AudioSource>();
    s->PlayOnAwake = false;
    s->Clip = ClipOf(0.5f);
    s->Play();
    // There is no AddModule call in this test, so creating or playing the source must have brought
    // the module in.
    ASSERT_NE(engine.Module<eng::Audio>(), nullptr);
    int frames = 0;
    // The cap of 100 turns a clip that does not end into a failed count instead of an endless
    // loop.
    while (s->isPlaying() && frames < 100) {
        engine.Step(kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST(AudioModule, PlayerDestroyedWhilePlayingLeavesTheModuleSound) {
    eng::Engine engine(Quiet());
    auto& audio = engine.AddModule<eng::Audio>(false, "test run");
    eng::Object* o = engine.CreateObject("P");
    auto* s = o->AddComponent<eng::AudioSource>();
    s->Clip = ClipOf(1.0f);
    s->Play();
    s->PlayOneShot(ClipOf(1.0f));
    // Both sounds have 1 s to run, so the player goes away in mid-sound. The steps and the pause
    // and resume that follow use the module without it.
    o->Destroy();
    for (int i = 0; i < 5; ++i) engine.Step(kStep);
    audio.PauseAll();
    audio.ResumeAll();
    EXPECT_FALSE(audio.AllPaused());
}

}  // namespace
