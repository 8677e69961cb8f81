// Audio clips: a sound decoded once into 16-bit PCM, mono or stereo, at its own sample rate.
//
// Clips are plain data and know nothing of a sound device, so they load and report their length
// the same with or without one (headless runs time their players by Length()). Loading a file
// checks it whole (a WAV is read through, an Ogg's headers and every stream's format) and keeps
// its format and length; the samples are decoded when first needed, which is when the Audio module
// uploads the clip to the device at its first play. The device keeps its own copy, so the samples
// are freed again then. Headless runs never decode at all.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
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
    size_t Frames() const { return frames_; }
    // Interleaved signed 16-bit samples in host byte order, Frames() * Channels() of them; a clip
    // from a file decodes them now if need be (silence if the file has gone bad since it loaded).
    // The reference holds until ReleaseSamples.
    const std::vector<int16_t>& Samples() const;
    // Whether the samples are decoded now.
    bool HasSamples() const;
    // Frees the decoded samples of a clip from a file (they decode again when needed); clips made
    // from samples keep theirs.
    void ReleaseSamples() const;

private:
    std::string name_;
    std::string path_;  // the file, for clips from one
    mutable std::mutex lock_;
    mutable std::vector<int16_t> samples_;
    size_t frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace eng
