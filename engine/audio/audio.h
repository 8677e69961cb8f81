// The Audio module: the sound device behind every AudioSource, or silence.
//
// With a device (OpenAL Soft's default one) each AudioSource gets a device voice for its clip and
// one-shots share a small pool of voices. The device opens on a thread of its own (probing the
// system's sound backends takes tens of milliseconds, longer on a machine without a sound card), so
// the first frames do not wait for it; once it is open, at the end of a frame, every source that is
// playing is heard from where its state says it is. Without one (headless runs, a machine with no sound card)
// sound is off, said in one log line, and sources keep exactly the same state and timing. The
// module moves every source's playback on by the frame's game time at the start of the frame and
// brings the device in line at its end. The platform pauses all sound while the app is paused.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class AudioClip;
class AudioSource;
class Engine;

class Audio {
public:
    // With openDevice, starts opening the default device; once open, "sound is on: NAME" is logged;
    // if there is none, sound is off ("sound is off: no audio device"). Without, sound is off for
    // offReason ("sound is off: " + offReason), said at once.
    Audio(Engine& engine, bool openDevice, std::string offReason = "headless run");
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The engine's module, added silently (sound off) if nobody set one up: sources work anyway.
    static Audio& Of(Engine& engine);

    // Whether a device is open and sounds are heard.
    bool SoundOn() const { return device_ != nullptr; }
    // Waits until the device has opened or failed to, takes it up, and says whether sound is on.
    bool WaitForDevice();
    // Name of the open device, "" when sound is off.
    const std::string& DeviceName() const { return deviceName_; }

    // Holds every sound while the app is paused (focus lost, in the background) and goes on after.
    // Game time does not move meanwhile, so the sources' own state needs nothing. Main thread only.
    void PauseAll();
    void ResumeAll();
    // Whether sound is held, or has been asked to be by HoldFromAnyThread. Main thread only.
    bool AllPaused() const { return allPaused_ || holdAsked_.load(); }
    // Safe from any thread (a platform's event watch runs on whatever thread sends the event: on a
    // phone, the system's): asks for the sound to be held and, where the device pauses as a whole,
    // holds it at once. Everything else (which voices we paused) is the main thread's, done by its
    // next PauseAll, or undone by ResumeAll.
    void HoldFromAnyThread();

    // Gain applied to everything heard, 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    // The player's volumes, 0..1: of the sources marked IsMusic and of every other source.
    void SetVolumes(float music, float sounds);
    float MusicVolume() const { return musicVolume_; }
    float SoundsVolume() const { return soundsVolume_; }

    // Number of device voices in the one-shot pool.
    static constexpr int kPoolSize = 16;

private:
    friend class AudioSource;
    struct Device;
    struct Opening;
    struct PoolVoice {
        unsigned id = 0;
        uint64_t ticket = 0;  // which one-shot owns it now; 0 when free
    };

    void Register(AudioSource* s);
    void Unregister(AudioSource* s);
    void AdvanceAll();
    void SyncAll();
    // Takes up the device the opening thread got (or the failure): with it, the pool is made and
    // every playing source gets its voices.
    void TakeUpDevice();

    // Device voices; all of these do nothing when sound is off.
    unsigned NewVoice();
    void DeleteVoice(unsigned v);
    void StartVoice(unsigned v, const std::shared_ptr<AudioClip>& clip, double offset, float gain, float pitch, bool loop);
    void UpdateVoice(unsigned v, float gain, float pitch, bool loop);
    void StopVoice(unsigned v);
    void PauseVoice(unsigned v);
    void ResumeVoice(unsigned v);
    void SeekVoice(unsigned v, double offset);
    bool VoicePlaying(unsigned v) const;
    // One-shot voices: a ticket, or 0 when sound is off. The oldest one-shot gives up its voice
    // when the pool is full.
    uint64_t StartPooled(const std::shared_ptr<AudioClip>& clip, float gain, float pitch, double offset = 0);
    unsigned PooledVoice(uint64_t ticket) const;
    void ReleasePooled(uint64_t ticket);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void MakeCurrent() const;

    Engine& engine_;
    Device* device_ = nullptr;
    std::shared_ptr<Opening> opening_;  // while the device opens
    std::thread opener_;
    std::string deviceName_;
    bool allPaused_ = false;
    std::atomic<bool> holdAsked_{false};
    std::mutex holdMutex_;        // guards pausable_, which another thread reads
    Device* pausable_ = nullptr;  // the device, while it is open and can pause as a whole
    float masterVolume_ = 1;
    float musicVolume_ = 1;
    float soundsVolume_ = 1;
    std::vector<AudioSource*> sources_;
    std::vector<PoolVoice> pool_;
    uint64_t nextTicket_ = 1;
    std::vector<unsigned> pausedByUs_;  // voices held by PauseAll without the device pause extension
};

}  // namespace eng
