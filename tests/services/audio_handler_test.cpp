// The sound service: fades, delayed effects with the player's pitch, and unstacked voices.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "services/audio_handler.h"
#include "services_fixture.h"

namespace {
// Sequences move on by whole frames, so the timing checks below give their tolerance in frames.
constexpr double kFrame = GameHarness::kFrame;
}

TEST(AudioHandler, FadeFxOutReachesSilenceInItsTimeAndRestoresThePlayer) {
    GameHarness h(Quiet());
    h.Step();
    AudioHandler* audio = AudioHandler::Instance;
    eng::AudioSource* sfx = audio->SfxPlayer;
    audio->PlayLoop(audio->SpeechCalm);
    ASSERT_TRUE(sfx->isPlaying());
    auto fade = audio->StartRoutine(audio->FadeFXOut(0.5f));
    h.RunFor(0.25);
    EXPECT_NEAR(sfx->Volume, 0.5f, 0.05f);
    EXPECT_TRUE(sfx->isPlaying());
    ASSERT_TRUE(h.RunUntil([&] { return !fade.Running(); }, 1));
    // The clock counts from the start of the harness: one frame for the first step, 0.5 seconds of
    // fade and one frame to finish.
    EXPECT_NEAR(h.Time(), kFrame + 0.5 + kFrame, 2 * kFrame);
    EXPECT_FALSE(sfx->isPlaying());
    // The volume is back at 1 once the sound has stopped; left at 0, the next effect on this
    // player would be silent.
    EXPECT_FLOAT_EQ(sfx->Volume, 1);
    EXPECT_EQ(sfx->Clip, nullptr);
}

TEST(AudioHandler, DelayedEffectPlaysLaterAtThePitchThePlayerHasThen) {
    GameHarness h(Quiet());
    h.Step();
    AudioHandler* audio = AudioHandler::Instance;
    eng::AudioSource* sfx = audio->SfxPlayer;
    audio->PlayFx(audio->SpeechBug, 0.8f, 0.3f);
    EXPECT_FLOAT_EQ(sfx->Pitch, 0.8f) << "the pitch changes at once";
    // This stops two frames short of the 0.3 second delay, so the effect must still be waiting.
    h.RunFor(0.3 - 2 * kFrame);
    EXPECT_EQ(sfx->OneShotsPlaying(), 0u);
    // The pitch belongs to the player and not to the waiting effect, so a call without a clip is
    // enough to replace 0.8 by 1.2 before the effect starts.
    audio->PlayFx(nullptr, 1.2f, 0);  // a later call changes the pitch of what still waits
    ASSERT_TRUE(h.RunUntil([&] { return sfx->OneShotsPlaying() == 1; }, 4 * kFrame));
    EXPECT_FLOAT_EQ(sfx->Pitch, 1.2f);
}

TEST(AudioHandler, VoiceIsNotRestartedWhileItPlaysOnlyRepitched) {
    GameHarness h(Quiet());
    h.Step();
    AudioHandler* audio = AudioHandler::Instance;
    eng::AudioSource* voice = audio->TextPlayer;
    audio->PlaySpeech(AudioHandler::SpeechType::BUG);
    h.Step(2);
    float position = voice->time();
    // The voice must have moved on from 0, or the later check for a rewind could not fail.
    ASSERT_GT(position, 0);
    float pitches[3];
    for (float& p : pitches) {
        audio->PlaySpeech(AudioHandler::SpeechType::BUG);
        p = voice->Pitch;
        EXPECT_GE(p, 0.5f);
        EXPECT_LE(p, 1.8f);
    }
    EXPECT_GE(voice->time(), position) << "restarting would rewind the voice";
    // The pitch is drawn anew for each call. Two of the three may happen to agree, but all three
    // alike would mean that it is not redrawn.
    EXPECT_FALSE(pitches[0] == pitches[1] && pitches[1] == pitches[2]);
}

TEST(AudioHandler, StopMusicEndsThePitchWobbleAndRestoresDefaults) {
    GameHarness h(Quiet());
    h.Step();
    AudioHandler* audio = AudioHandler::Instance;
    eng::AudioSource* music = audio->MusicPlayer;
    audio->PlayTheme();
    audio->RandomizeMusicPitch();
    h.RunFor(2);
    EXPECT_GE(music->Pitch, 0.5f);
    EXPECT_LE(music->Pitch, 1.5f);
    audio->StopMusic();
    // A wobble that was still running would have a whole second to move the pitch away from 1
    // again.
    h.RunFor(1);
    EXPECT_FLOAT_EQ(music->Pitch, 1);
    EXPECT_FLOAT_EQ(music->Volume, 1);
    EXPECT_FALSE(music->isPlaying());
}
