// A silent engine with one audio player, stepped at the headless 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace audio_test {

constexpr float kStep = 1.0f / 60.0f;

// A clip of exactly `seconds` at 1000 frames per second (silence: only its length matters here).
inline std::shared_ptr<eng::AudioClip> ClipOf(float seconds, const char* name = "clip") {
    return eng::AudioClip::FromSamples(name, std::vector<int16_t>(size_t(seconds * 1000.0f + 0.5f), 0), 1, 1000);
}

inline eng::EngineConfig Quiet() {
    eng::EngineConfig c;
    c.echoLog = false;
    return c;
}

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(bool openDevice = false) : engine(Quiet()) {
        audio = &engine.AddModule<eng::Audio>(openDevice, "test run");
        object = engine.CreateObject("Player");
        source = object->AddComponent<eng::AudioSource>();
        source->PlayOnAwake = false;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Frames until the main clip stops playing, or -1 within limit.
    int FramesUntilStopped(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step(kStep);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }

    eng::Engine engine;
    eng::Audio* audio = nullptr;
    eng::Object* object = nullptr;
    eng::AudioSource* source = nullptr;
};

}  // namespace audio_test
