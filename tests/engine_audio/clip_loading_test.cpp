// Clips load from WAV and Ogg Vorbis into 16-bit mono or stereo with their exact length; anything
// else is an AssetError naming the file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"

namespace {

// Checks that sound files decode to the expected channels, rate, length and level, that bad files
// raise AssetError, and that a JSON template can name a clip. LoadAsset checks a file without
// keeping its samples, Samples decodes when asked, and ReleaseSamples drops the result so that the
// next call decodes again. The template tests copy a good Ogg file into their own folder, write a
// one-component template beside it and load that through eng::Content, which reports a bad clip as
// a ContentError. The trailing slash lets file names be appended directly.
const std::string kDir = std::string(DD_TEST_DATA) + "/audio/";

// The numbers describe the clip after decoding, not the format stored in the file.
struct ClipCase {
    const char* file;
    int channels;
    int frequency;
    float length;
};

class ClipLoadTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipLoadTest, DecodesToSixteenBitWithItsLength) {
    const ClipCase c = GetParam();
    auto clip = eng::AudioClip::LoadAsset(kDir + c.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->Frequency(), c.frequency);
    EXPECT_NEAR(clip->Length(), c.length, 1e-3);
    // This has to come before the first Samples call, which decodes and would make it true.
    EXPECT_FALSE(clip->HasSamples()) << "loading checks the file; the samples wait for a play";
    // Frames counts one sample per channel as a single frame: 0.75 s at 44100 is 33075 frames, so
    // a stereo clip holds 66150 samples.
    EXPECT_EQ(clip->Samples().size(), clip->Frames() * size_t(c.channels));
    // Real sound, not silence: the tones are at 0.3 of full scale.
    auto peakOf = [](const std::vector<int16_t>& samples) {
        int peak = 0;
        // Widened to int first, because the positive of -32768 does not fit in 16 bits.
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    };
    // A copy, so there is still something to compare with once the clip has freed its own samples.
    const std::vector<int16_t> first = clip->Samples();
    // 0.3 of 32767 is about 9830. The wide limits leave room for lossy Ogg decoding but still
    // catch silence or a badly wrong scale.
    EXPECT_GT(peakOf(first), 5000);
    EXPECT_LT(peakOf(first), 16000);
    clip->ReleaseSamples();
    EXPECT_FALSE(clip->HasSamples());
    EXPECT_EQ(clip->Samples(), first) << "decoded again the same after they were freed";
}

INSTANTIATE_TEST_SUITE_P(Files, ClipLoadTest,
                         ::testing::Values(ClipCase{"tone_1s_mono16.wav", 1, 22050, 1.0f},
                                           ClipCase{"tone_half_stereo8.wav", 2, 11025, 0.5f},
                                           ClipCase{"tone_fifth_quad.wav", 1, 22050, 0.2f},
                                           ClipCase{"tone_quarter_mono.ogg", 1, 22050, 0.25f},
                                           ClipCase{"tone_threequarter_stereo.ogg", 2, 44100, 0.75f}));

class ClipErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ClipErrorTest, IsAnAssetErrorNamingTheFile) {
    const std::string path = kDir + GetParam();
    try {
        // The error must come from LoadAsset itself, not from a later Samples call. FAIL records a
        // failure and returns without throwing, so the handler below cannot swallow it, and an
        // exception of another type escapes and fails the test.
        eng::AudioClip::LoadAsset(path);
        FAIL() << "loaded " << path;
    } catch (const eng::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, ClipErrorTest,
                         ::testing::Values("missing.wav", "not_a_sound.wav", "cut_short.wav", "cut_short.ogg"));

TEST(ClipFromSamples, RefusesMoreThanStereo) {
    // 12 samples divide evenly into 3 channels, so the channel count is the sole reason to refuse
    // them.
    EXPECT_THROW(eng::AudioClip::FromSamples("x", std::vector<int16_t>(12), 3, 1000), eng::AssetError);
    // 2001 samples make 1000 whole stereo frames with one sample over, which gives exactly 1 s at
    // 1000 frames per second.
    auto stereo = eng::AudioClip::FromSamples("x", std::vector<int16_t>(2001), 2, 1000);
    EXPECT_EQ(stereo->Frames(), 1000u) << "a dangling half frame is dropped";
    EXPECT_FLOAT_EQ(stereo->Length(), 1.0f);
}

// A template's audio player names its clip by path; a missing one stops loading with the field.
class ClipInContent : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs them side by side, and a clip copied over while another
        // test reads it reads as cut short.
        dir = std::filesystem::path(DD_TEST_OUT) /
              (std::string("audio_content_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "audio");
        // The folder survives between runs, and without overwrite_existing copy_file would throw
        // on the copy left by an earlier one.
        std::filesystem::copy_file(kDir + "tone_quarter_mono.ogg", dir / "audio/blip.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The clip path goes into the JSON as it is, so it must not contain quotes or backslashes. The
    // stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test loads it.
    void Write(const std::string& name, const std::string& clip) {
        std::ofstream(dir / name) << R"({ "name": "Speaker", "components": [ { "type": "AudioSource", "Clip": ")"
                                  << clip << R"(", "Volume": 0.5, "Pitch": 2, "Loop": false, "PlayOnAwake": true } ] })";
    }
    std::filesystem::path dir;
};

TEST_F(ClipInContent, LoadsAndPlaysOnAwake) {
    Write("speaker.json", "audio/blip.ogg");
    eng::EngineConfig cfg;
    cfg.echoLog = false;
    eng::Engine engine(cfg);
    auto& content = engine.AddModule<eng::Content>(dir.string());
    eng::Object* o = content.Load("speaker.json")->Instantiate(nullptr);
    auto* s = o->GetComponent<eng::AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Clip, nullptr);
    EXPECT_FLOAT_EQ(s->Volume, 0.5f);
    // Nothing here calls Play: the template's PlayOnAwake has to take effect during Instantiate,
    // after Clip has been filled in.
    EXPECT_TRUE(s->isPlaying());
    int frames = 0;
    while (s->isPlaying() && frames < 100) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 8) << "0.25 s at pitch 2 is 7.5 frames";
}

TEST_F(ClipInContent, MissingClipNamesFileAndField) {
    Write("broken.json", "audio/nothing_here.wav");
    eng::EngineConfig cfg;
    cfg.echoLog = false;
    eng::Engine engine(cfg);
    auto& content = engine.AddModule<eng::Content>(dir.string());
    try {
        // The missing clip must be noticed by Load, before an object is instantiated from the
        // template.
        content.Load("broken.json");
        FAIL() << "loaded a template with a missing clip";
    } catch (const eng::ContentError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("broken.json"), std::string::npos) << m;
        EXPECT_NE(m.find("Clip"), std::string::npos) << m;
        EXPECT_NE(m.find("nothing_here.wav"), std::string::npos) << m;
    }
}

}  // namespace
