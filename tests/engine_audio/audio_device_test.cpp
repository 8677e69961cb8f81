// The OpenAL path on a real but silent device (OpenAL Soft's null backend). Skipped where even that
// cannot open. The state must be exactly what it is without a device; the device follows it.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio_fixture.h"

namespace {
using namespace audio_test;

// Opens an eng::Audio module on a silent OpenAL device and checks that what a source reports as
// heard there follows its state in game time. The fixture has the base class ask for a device,
// waits for it before the test body and skips the test if it does not come. The bodies then change
// the shared source and move time on with Steps or FramesUntilStopped. One test builds its own
// engines instead, because it has to start sounds before it waits for the device.
class DeviceFixture : public AudioFixture {
protected:
    // UseNullDevice runs while the base constructor's argument is evaluated, so the driver choice
    // is in the environment before the base adds the Audio module. Setting it in this
    // constructor's body or in SetUp would come after that. It is static because no part of the
    // object exists yet.
    DeviceFixture() : AudioFixture(UseNullDevice()) {}
    static bool UseNullDevice() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        return true;
    }
    void SetUp() override {
        if (!audio->WaitForDevice()) GTEST_SKIP() << "OpenAL's null device did not open";
    }
};

using AudioDevice = DeviceFixture;

TEST_F(AudioDevice, SaysWhichDeviceItUses) {
    const auto& log = engine.LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "sound is on: " + audio->DeviceName());
}

// The device opens on its own thread while the game already plays: what started before is heard
// from where game time has taken it, one-shots included, and a paused app stays silent.
TEST(AudioDeviceOpening, SourcesPlayingBeforeTheDeviceOpensAreHeardFromWhereTheyAre) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    for (bool pausedMeanwhile : {false, true}) {
        eng::Engine engine(Quiet());
        auto& audio = engine.AddModule<eng::Audio>(true, "test run");
        auto* source = engine.CreateObject("Player")->AddComponent<eng::AudioSource>();
        source->PlayOnAwake = false;
        source->Clip = ClipOf(1.0f);
        source->Loop = true;
        source->Play();
        source->PlayOneShot(ClipOf(0.5f));
        if (pausedMeanwhile) audio.PauseAll();
        // Checked before WaitForDevice and before the first Step: the source already counts as
        // playing, but has nothing on the device.
        EXPECT_FALSE(source->HeardOnDevice());
        if (!audio.WaitForDevice()) GTEST_SKIP() << "OpenAL's null device did not open";
        EXPECT_EQ(source->OneShotsPlaying(), 1u);
        EXPECT_EQ(audio.AllPaused(), pausedMeanwhile);
        if (pausedMeanwhile) audio.ResumeAll();
        EXPECT_TRUE(source->HeardOnDevice()) << "paused meanwhile: " << pausedMeanwhile;
        // Three steps are 0.05 s, well inside both the 1 s loop and the 0.5 s one-shot, so time()
        // must read 0.05 with no wrap.
        for (int i = 0; i < 3; ++i) engine.Step(kStep);
        EXPECT_TRUE(source->HeardOnDevice());
        EXPECT_NEAR(source->time(), 3 * kStep, 1e-4) << "the device took up the state, it did not restart it";
        EXPECT_EQ(std::count(engine.LogLines().begin(), engine.LogLines().end(), "sound is on: " + audio.DeviceName()), 1);
    }
}

TEST_F(AudioDevice, DeviceFollowsPlayStopAndTheClipsEnd) {
    source->Clip = ClipOf(1.0f);
    source->Play();
    EXPECT_TRUE(source->HeardOnDevice());
    source->Volume = 0.3f;  // changed while playing
    source->Pitch = 1.5f;
    Steps(2);
    EXPECT_TRUE(source->HeardOnDevice());
    source->Stop();
    EXPECT_FALSE(source->HeardOnDevice());

    source->Play();
    // 1 s / 1.5 is 0.667 s, or 40 frames of 1/60 s. Play starts again from zero, so the two frames
    // stepped before Stop do not shorten it.
    EXPECT_EQ(FramesUntilStopped(), 40) << "same timing as without a device: 1 s at pitch 1.5";
    EXPECT_FALSE(source->HeardOnDevice()) << "the device voice goes when game time says the clip ended";
}

TEST_F(AudioDevice, PauseAndResumeAll) {
    source->Clip = ClipOf(1.0f);
    source->Loop = true;
    source->Play();
    audio->PauseAll();
    EXPECT_TRUE(audio->AllPaused());
    audio->ResumeAll();
    EXPECT_FALSE(audio->AllPaused());
    Steps(1);
    EXPECT_TRUE(source->HeardOnDevice());
}

TEST_F(AudioDevice, MoreOneShotsThanVoicesAreStillTimed) {
    auto shot = ClipOf(0.5f);
    for (int i = 0; i < eng::Audio::kPoolSize + 8; ++i) source->PlayOneShot(shot);
    EXPECT_EQ(source->OneShotsPlaying(), size_t(eng::Audio::kPoolSize + 8));
    // 0.5 s is 30 frames, so after 29 the full count must still be there, including the eight
    // beyond kPoolSize. The next step ends them all together.
    Steps(29);
    EXPECT_EQ(source->OneShotsPlaying(), size_t(eng::Audio::kPoolSize + 8));
    Steps(1);
    EXPECT_EQ(source->OneShotsPlaying(), 0u);
}

TEST_F(AudioDevice, PlayersComeAndGoWhilePlaying) {
    for (int round = 0; round < 3; ++round) {
        eng::Object* o = engine.CreateObject("Temp");
        auto* s = o->AddComponent<eng::AudioSource>();
        s->Clip = ClipOf(1.0f);
        s->Play();
        s->PlayOneShot(ClipOf(0.2f));
        // After three frames both the 1 s clip and the 0.2 s one-shot (12 frames) are unfinished,
        // so Destroy hits a source that is still sounding. After three such rounds the fixture's
        // own source must still be able to get onto the device.
        Steps(3);
        EXPECT_TRUE(s->HeardOnDevice());
        o->Destroy();
        Steps(1);
    }
    source->Clip = ClipOf(0.1f);
    source->Play();
    EXPECT_TRUE(source->HeardOnDevice());
}

}  // namespace

// A hold asked for from another thread (a phone's event watch) is seen at once on the main thread;
// the main thread's PauseAll and ResumeAll take it from there, also when the app comes back before
// the main loop has looked.
TEST_F(AudioDevice, AHoldFromAnotherThreadIsTheMainThreadsToFinish) {
    source->Clip = ClipOf(1.0f);
    source->Loop = true;
    source->Play();
    Steps(1);
    ASSERT_TRUE(source->HeardOnDevice());
    for (bool loopLooks : {true, false}) {
        SCOPED_TRACE(loopLooks ? "the loop holds it, then resumes" : "back before the loop looked");
        std::thread watch([this] { audio->HoldFromAnyThread(); });
        watch.join();
        EXPECT_TRUE(audio->AllPaused()) << "seen at once";
        if (loopLooks) {
            audio->PauseAll();
            EXPECT_TRUE(audio->AllPaused());
        }
        audio->ResumeAll();
        EXPECT_FALSE(audio->AllPaused());
        Steps(1);
        EXPECT_TRUE(source->HeardOnDevice());
    }
}

// The app goes back and forth between the background and the front from another thread while the
// main thread plays, with players coming and going: the main thread ends with the sound running.
TEST_F(AudioDevice, HoldsFromAnotherThreadDuringPlayLeaveNothingHeld) {
    source->Clip = ClipOf(1.0f);
    source->Loop = true;
    source->Play();
    std::atomic<bool> away{false}, done{false};
    std::thread watch([&] {
        for (int i = 0; i < 200; ++i) {
            away = true;
            audio->HoldFromAnyThread();
            std::this_thread::yield();
            away = false;
        }
        done = true;
    });
    while (!done) {
        // The platform's loop: hold while away, go on after.
        if (away) audio->PauseAll();
        else if (audio->AllPaused()) audio->ResumeAll();
        eng::Object* o = engine.CreateObject("Temp");
        auto* s = o->AddComponent<eng::AudioSource>();
        s->PlayOneShot(ClipOf(0.1f));
        Steps(1);
        o->Destroy();
    }
    watch.join();
    if (audio->AllPaused()) audio->ResumeAll();
    Steps(1);
    EXPECT_FALSE(audio->AllPaused());
    EXPECT_TRUE(source->HeardOnDevice());
}
