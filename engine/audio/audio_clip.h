// Audio clips: a sound decoded once into 16-bit PCM, mono or stereo, at its own sample rate.
//
// Clips are plain data and know nothing of a sound device, so they load and report their length
// the same with or without one (headless runs time their players by Length()). The Audio module
// uploads a clip to the device the first time it is played.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Loads a WAV (any format SDL reads) or Ogg Vorbis file, told apart by its first bytes. Throws
    // eng::AssetError naming the file and what is wrong (missing, not a sound, corrupt).
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& fullPath);
    // A clip from interleaved samples already in memory (generated sounds, tests); 1 or 2 channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int frequency);

    // The file it came from (or the name given), for messages.
    const std::string& Name() const { return name_; }
    // Length in seconds at pitch 1.
    float Length() const { return frequency_ > 0 ? float(double(Frames()) / frequency_) : 0.0f; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    size_t Frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    // Interleaved signed 16-bit samples in host byte order.
    const std::vector<int16_t>& Samples() const { return samples_; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace eng
