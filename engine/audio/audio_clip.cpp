/*
 * Turns WAV and Ogg Vorbis files, or samples given in memory, into clips of 16-bit mono or stereo
 * sound. Decode reads the whole file and picks a decoder by its first four bytes; LoadAsset uses
 * it to check the file and learn its format and length, then drops the samples. Samples runs the
 * decoding again when they are wanted, and ReleaseSamples frees them, both under the clip's lock.
 * Failures leave as AssetError through Fail, except in Samples, which gives silence instead.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"

namespace eng {
namespace {

constexpr size_t kMaxChannelsKept = 2;
// The longest sound a file may hold: shipped clips and music last under 10 s. Past this a file is
// refused before its samples are decoded, so a broken header cannot ask for gigabytes.
constexpr double kMaxSoundSeconds = 600;

std::string TooLong(double seconds) {
    return "a sound of " + std::to_string(int64_t(seconds)) + " s is longer than the limit of " +
           std::to_string(int64_t(kMaxSoundSeconds)) + " s";
}

// Samples are interleaved and a frame is one sample for each channel, so 88200 stereo samples are
// 44100 frames. When DecodeOgg is asked to leave the samples out and the length is known, only the
// other three fields are filled.
struct Decoded {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
    size_t frames = 0;
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw AssetError("audio clip " + path + ": " + why);
}

// More than two channels are mixed down to mono: the game's sounds are mono or stereo, and a
// surround file is a content slip best heard rather than refused.
void MixDownToMono(Decoded& d) {
    // Each frame becomes the average of its channels: 300, 600 and -300 give 600 / 3 = 200. The
    // int sum leaves room that int16_t would not. The caller still has to set frames.
    const size_t ch = size_t(d.channels);
    std::vector<int16_t> mono(d.samples.size() / ch);
    for (size_t f = 0; f < mono.size(); ++f) {
        int sum = 0;
        for (size_t c = 0; c < ch; ++c) sum += d.samples[f * ch + c];
        mono[f] = int16_t(sum / int(ch));
    }
    d.samples = std::move(mono);
    d.channels = 1;
}

Decoded DecodeWav(const std::string& path, const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(RWopsOver(file), 1, &wav, &buf, &len)) Fail(path, std::string("not a readable WAV file (") + SDL_GetError() + ")");
    struct Free {
        Uint8* p;
        ~Free() { SDL_FreeWAV(p); }
    } guard{buf};
    if (wav.channels == 0 || wav.freq <= 0) Fail(path, "WAV file without channels or sample rate");
    if (len == 0 || !buf) Fail(path, "WAV file without samples");
    // Bytes over bytes per frame over rate: 176400 bytes of 16-bit stereo at 44100 Hz are 176400 /
    // 4 / 44100 = 1 second.
    const double seconds = double(len) / (double(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels) / wav.freq;
    if (seconds > kMaxSoundSeconds) Fail(path, TooLong(seconds));

    const int outChannels = wav.channels > kMaxChannelsKept ? 1 : wav.channels;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, Uint8(outChannels), wav.freq) < 0)
        Fail(path, std::string("cannot convert its sample format (") + SDL_GetError() + ")");
    // SDL converts in place and may need more room than the input on the way, so the buffer is at
    // least len_mult times its size. The final size is in len_cvt, which counts only if a
    // conversion was needed.
    std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult) + 16);
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) Fail(path, std::string("cannot convert its samples (") + SDL_GetError() + ")");
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);

    Decoded d;
    d.channels = outChannels;
    d.frequency = wav.freq;
    // Cuts off a trailing part of a frame: 10 bytes of stereo are 5 samples, of which 4 are kept
    // as 2 frames.
    d.samples.resize(bytes / sizeof(int16_t) / size_t(outChannels) * size_t(outChannels));
    std::memcpy(d.samples.data(), work.data(), d.samples.size() * sizeof(int16_t));
    d.frames = d.samples.size() / size_t(outChannels);
    return d;
}

std::string VorbisError(long code) {
    switch (code) {
        case OV_EREAD: return "read error";
        case OV_ENOTVORBIS: return "not Vorbis data";
        case OV_EVERSION: return "unsupported Vorbis version";
        case OV_EBADHEADER: return "bad Vorbis header";
        case OV_EBADLINK: return "corrupt stream";
        case OV_EINVAL: return "invalid stream";
        default: return "decoder error " + std::to_string(code);
    }
}

// libvorbisfile reads through these from the bytes in memory.
struct MemoryCursor {
    // Borrowed, so the string must outlive the cursor. CursorSeek and CursorRead keep the position
    // within 0 to bytes.size(), and the subtraction in CursorRead depends on that.
    const std::string& bytes;
    size_t at = 0;
};

size_t CursorRead(void* out, size_t size, size_t count, void* source) {
    auto& c = *static_cast<MemoryCursor*>(source);
    // Counts whole items as fread does: with 10 bytes left, a request for 3 items of 4 bytes gives
    // 2 and moves on by 8.
    size_t n = size == 0 ? 0 : std::min(count, (c.bytes.size() - c.at) / size);
    std::memcpy(out, c.bytes.data() + c.at, n * size);
    c.at += n * size;
    return n;
}

int CursorSeek(void* source, ogg_int64_t offset, int whence) {
    auto& c = *static_cast<MemoryCursor*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(c.at) : ogg_int64_t(c.bytes.size());
    if (base + offset < 0 || base + offset > ogg_int64_t(c.bytes.size())) return -1;
    c.at = size_t(base + offset);
    return 0;
}

long CursorTell(void* source) { return long(static_cast<MemoryCursor*>(source)->at); }

// With withSamples false, only what loading checks: the headers, every stream's format and the
// length, which a seekable stream states (ours are in memory); the samples are left for later.
Decoded DecodeOgg(const std::string& path, const std::string& bytes, bool withSamples = true) {
    OggVorbis_File vf;
    MemoryCursor cursor{bytes};
    const ov_callbacks io{CursorRead, CursorSeek, nullptr, CursorTell};
    if (int r = ov_open_callbacks(&cursor, &vf, nullptr, 0, io); r < 0) Fail(path, "not a readable Ogg Vorbis file (" + VorbisError(r) + ")");
    struct Close {
        OggVorbis_File* f;
        ~Close() { ov_clear(f); }
    } guard{&vf};
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) Fail(path, "Ogg Vorbis file without channels or sample rate");

    // Negative when the length is not known; the early return below is then skipped and the stream
    // decoded to count its frames.
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    const double limit = kMaxSoundSeconds * double(info->rate);
    if (frames > 0 && double(frames) > limit) Fail(path, TooLong(double(frames) / double(info->rate)));

    Decoded d;
    d.channels = info->channels;
    d.frequency = int(info->rate);
    if (!withSamples && frames >= 0) {
        for (long link = 0; link < ov_streams(&vf); ++link) {
            vorbis_info* now = ov_info(&vf, int(link));
            if (!now || now->channels != d.channels || now->rate != d.frequency)
                Fail(path, "Ogg Vorbis streams of different formats in one file");
        }
        d.frames = size_t(frames);
        // Reports the mono that MixDownToMono will produce, so the clip's channel count fits the
        // samples decoded later.
        if (size_t(d.channels) > kMaxChannelsKept) d.channels = 1;
        return d;
    }
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    if (frames > 0) d.samples.reserve(size_t(frames) * size_t(d.channels));
    char chunk[16384];
    for (;;) {
        int section = 0;
        // Asks for signed 16-bit samples in host byte order. The result is in bytes and may be
        // less than the chunk holds: 4096 bytes are 2048 samples, or 1024 stereo frames.
        long got = ov_read(&vf, chunk, sizeof chunk, kBigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: skip it, as players do
        if (got < 0) Fail(path, "corrupt Ogg Vorbis data (" + VorbisError(got) + ")");
        // Chained streams may switch format midway, but a clip has a single channel count and rate
        // for all its samples.
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != d.channels || now->rate != d.frequency)
            Fail(path, "Ogg Vorbis streams of different formats in one file");
        size_t n = size_t(got) / sizeof(int16_t);
        size_t at = d.samples.size();
        // A stream whose header does not say its length is held to the same limit as it decodes.
        if (double(at + n) > limit * double(d.channels)) Fail(path, TooLong(double(at + n) / d.channels / info->rate));
        d.samples.resize(at + n);
        std::memcpy(d.samples.data() + at, chunk, n * sizeof(int16_t));
    }
    d.samples.resize(d.samples.size() / size_t(d.channels) * size_t(d.channels));
    if (size_t(d.channels) > kMaxChannelsKept) MixDownToMono(d);
    d.frames = d.samples.size() / size_t(d.channels);
    return d;
}

Decoded Decode(const std::string& path, bool withSamples) {
    std::string bytes;
    try {
        bytes = AssetReader::Read(path);
    } catch (const AssetError&) {
        Fail(path, "cannot open the file");
    }
    if (bytes.size() < 4) Fail(path, "file too short to be a sound");
    const char* magic = bytes.data();
    if (std::memcmp(magic, "RIFF", 4) == 0) return DecodeWav(path, bytes);
    if (std::memcmp(magic, "OggS", 4) == 0) return DecodeOgg(path, bytes, withSamples);
    Fail(path, "not a WAV or Ogg Vorbis file");
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& fullPath) {
    Decoded d = Decode(fullPath, false);
    // Built without samples, so FromSamples sets the length to 0 and it is filled in below. A
    // non-empty path_ is what lets Samples and ReleaseSamples treat the samples as replaceable.
    auto clip = FromSamples(fullPath, {}, d.channels, d.frequency);
    clip->path_ = fullPath;
    clip->frames_ = d.frames;  // a WAV was read through to check it; its samples wait for a play
    return clip;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    std::lock_guard<std::mutex> g(lock_);
    if (path_.empty() || !samples_.empty() || frames_ == 0) return samples_;
    try {
        samples_ = Decode(path_, true).samples;
    } catch (const AssetError&) {
        samples_.clear();  // changed on disk since it loaded: heard as silence
    }
    // Holds the size to the length reported at load, whatever the file gives now: for 1000 stereo
    // frames, 2000 samples. Anything missing is filled with zeros, which is silence.
    samples_.resize(frames_ * size_t(channels_));
    return samples_;
}

bool AudioClip::HasSamples() const {
    std::lock_guard<std::mutex> g(lock_);
    return !samples_.empty() || frames_ == 0;
}

void AudioClip::ReleaseSamples() const {
    std::lock_guard<std::mutex> g(lock_);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (!path_.empty()) std::vector<int16_t>().swap(samples_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int frequency) {
    if (channels != 1 && channels != 2) Fail(name, "clips are mono or stereo, not " + std::to_string(channels) + " channels");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->samples_ = std::move(samples);
    // An incomplete last frame is dropped: 5 stereo samples become 4, so 2 frames.
    clip->samples_.resize(clip->samples_.size() / size_t(clip->channels_) * size_t(clip->channels_));
    clip->frames_ = clip->samples_.size() / size_t(clip->channels_);
    return clip;
}

}  // namespace eng
