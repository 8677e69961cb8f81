// AudioSource: an audio player on an object, with a clip, volume, pitch and loop, that plays its
// clip and any number of overlapping one-shots.
//
// Its state runs on game time and is the same with or without a sound device: a non-looping clip
// stops being played once the game time since Play() has covered Length() / Pitch (pitch changes
// count from the frame after they are made). The device, when there is one, only follows this
// state, so headless runs behave the same, silently. Volume and Pitch may be changed while playing;
// Pitch applies to the one-shots too, Volume scales them. Disabling the component stops it;
// enabling it with PlayOnAwake set plays Clip.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/component.h"

namespace eng {

class Audio;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1;          // 0..1; values outside are heard as the nearest end
    float Pitch = 1;           // playback speed; 0 or below holds the sound where it is
    bool Loop = false;
    bool PlayOnAwake = true;   // play Clip as soon as the component is enabled
    bool IsMusic = false;      // code: heard at the music volume instead of the sounds volume

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Clip", &T::Clip)("Volume", &T::Volume)("Pitch", &T::Pitch)("Loop", &T::Loop)("PlayOnAwake", &T::PlayOnAwake);
    }

    AudioSource() = default;
    ~AudioSource() override;

    // Plays Clip from its start (restarting it if it plays). Nothing happens without a clip.
    void Play();
    // Plays clip once at Volume * volumeScale, overlapping the main clip and other one-shots.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    // Stops the main clip and all one-shots; time() goes back to 0.
    void Stop();
    // Holds the main clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Whether the main clip is playing (not paused, not finished, Clip not swapped since Play).
    // One-shots are not counted: see OneShotsPlaying().
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Volume as heard: Volume within 0..1 times the music or sounds volume (Audio::SetVolumes).
    float HeardVolume() const;
    // Number of one-shots still sounding.
    size_t OneShotsPlaying() const { return oneShots_.size(); }
    // Position of the main clip in seconds (0 when stopped); SetTime jumps within the clip.
    float time() const;
    void SetTime(float seconds);
    // Whether the sound device is playing the main clip right now (always false with sound off);
    // for tests of the device path and for diagnostics.
    bool HeardOnDevice() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float scale = 1;
        uint64_t voice = 0;  // a voice of the module's pool, 0 when silent
    };

    Audio& Module();
    // Moves playback on by dt of game time (called by the module each frame, before game code).
    void Advance(double dt);
    // Brings the device's voices in line with the state (called by the module after the frame).
    void SyncDevice();
    void StopMain();
    void StopOneShots();
    // The device has just opened: voices for what is playing, from where it is.
    void JoinDevice();

    Audio* audio_ = nullptr;
    std::shared_ptr<AudioClip> playingClip_;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    unsigned voice_ = 0;          // this source's own device voice for the main clip
    bool voicePlaying_ = false;   // what the device voice was last told
    bool voicePaused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
