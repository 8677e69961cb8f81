/*
 * Plays the sources' sounds through OpenAL, or keeps their timing going in silence. The
 * constructor hooks into the frame and may start a thread that fills an Opening; the main thread
 * turns that into device_ in TakeUpDevice, from SyncAll or WaitForDevice. Each frame AdvanceAll
 * moves the sources on, then SyncAll lets them adjust their voices through the voice methods here,
 * which return early while device_ is null. Main clips use voices from NewVoice, one-shots borrow
 * from pool_ by ticket, and both get their sample data through BufferFor. Only HoldFromAnyThread
 * may run off the main thread, so it touches nothing but pausable_, under holdMutex_, and the
 * atomic holdAsked_.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/threads.h"

namespace eng {

struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Both pointers stay null when the device lacks the pause extension; PauseAll and ResumeAll
    // then work voice by voice through pausedByUs_.
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    struct Buffer {
        const AudioClip* key;
        // Weak, so a cached buffer does not keep its clip alive; expiry tells BufferFor that the
        // buffer can go.
        std::weak_ptr<AudioClip> clip;
        ALuint id;
    };
    std::vector<Buffer> buffers;
};

// What the opening thread hands over: a device and its context, or why there is none.
struct Audio::Opening {
    // Set last by the opening code, so whoever sees it true can read the plain fields below
    // without a lock.
    std::atomic<bool> done{false};
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string failure;
};

Audio::Audio(Engine& engine, bool openDevice, std::string offReason) : engine_(engine) {
    // Hooked up before the openDevice check, so that sources advance on game time even when sound
    // is off.
    engine_.AddHook(Phase::Input, [this] { AdvanceAll(); });
    engine_.AddHook(Phase::Render, [this] { SyncAll(); });
    if (!openDevice) {
        engine_.Log("sound is off: " + offReason);
        return;
    }
    opening_ = std::make_shared<Opening>();
    // The lambda holds its own reference, so the Opening outlives the thread's last write to it.
    auto open = [o = opening_] {
        o->device = alcOpenDevice(nullptr);
        if (!o->device) {
            o->failure = "no audio device";
        } else if (!(o->context = alcCreateContext(o->device, nullptr))) {
            // Leaves device null on this path too: a device that is set has a context with it,
            // which TakeUpDevice and the destructor rely on.
            alcCloseDevice(o->device);
            o->device = nullptr;
            o->failure = "the audio device would not start";
        }
        o->done = true;
    };
    // The browser's audio device opens at once (its context starts when the player first touches).
    if constexpr (kHasThreads) opener_ = std::thread(open);
    else open();
}

bool Audio::WaitForDevice() {
    if (opener_.joinable()) opener_.join();
    // opening_ is empty once taken up, so a second call only reports SoundOn().
    if (opening_) TakeUpDevice();
    return SoundOn();
}

void Audio::TakeUpDevice() {
    if (opener_.joinable()) opener_.join();
    // Moving opening_ out makes this a one-time step: SyncAll and WaitForDevice both test it
    // before coming here.
    std::shared_ptr<Opening> o = std::move(opening_);
    ALCdevice* dev = o->device;
    ALCcontext* ctx = o->context;
    if (dev && !alcMakeContextCurrent(ctx)) {
        alcDestroyContext(ctx);
        alcCloseDevice(dev);
        dev = nullptr;
        o->failure = "the audio device would not start";
    }
    if (!dev) {
        engine_.Log("sound is off: " + o->failure);
        return;
    }
    // Set before the sources join below, because NewVoice and StartVoice do nothing while device_
    // is null.
    device_ = new Device;
    device_->device = dev;
    device_->context = ctx;
    if (alcIsExtensionPresent(dev, "ALC_SOFT_pause_device")) {
        device_->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(dev, "alcDevicePauseSOFT"));
        device_->resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(dev, "alcDeviceResumeSOFT"));
    }
    if (device_->pause) {
        // Another thread may be inside HoldFromAnyThread at this moment; it sees either null or a
        // device whose pause function is filled in.
        std::lock_guard<std::mutex> lock(holdMutex_);
        pausable_ = device_;
    }
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "default";
    pool_.resize(kPoolSize);
    for (auto& p : pool_) alGenSources(1, &p.id);
    if (alGetError() != AL_NO_ERROR) pool_.clear();  // one-shots stay silent, the rest still sounds
    for (auto& p : pool_) alSourcei(p.id, AL_SOURCE_RELATIVE, AL_TRUE);
    alListenerf(AL_GAIN, masterVolume_);
    engine_.Log("sound is on: " + deviceName_);
    // What plays already started on game time before there was a device: it is heard from there.
    for (AudioSource* s : sources_) s->JoinDevice();
    // A PauseAll made before the device opened only set the flag. Clearing it gets the repeated
    // call past its early return, so the voices just started are held as well.
    if (allPaused_) {
        allPaused_ = false;
        PauseAll();
    }
}

Audio::~Audio() {
    {
        // Done first: once the lock is released, HoldFromAnyThread finds null and cannot reach a
        // device that is being closed.
        std::lock_guard<std::mutex> lock(holdMutex_);
        pausable_ = nullptr;
    }
    // Destroying a std::thread that is still joinable ends the program, so the opening is waited
    // for even when nobody wants the device any more.
    if (opener_.joinable()) opener_.join();
    // Opened but never taken up: device_ does not own this pair yet, so it is closed here.
    if (opening_ && opening_->device) {
        alcDestroyContext(opening_->context);
        alcCloseDevice(opening_->device);
    }
    // Sources normally go with their objects before the modules; any left keep their state silently.
    for (AudioSource* s : sources_) {
        DeleteVoice(s->voice_);
        s->audio_ = nullptr;
        s->voice_ = 0;
        for (auto& o : s->oneShots_) o.voice = 0;
    }
    if (!device_) return;
    MakeCurrent();
    // The order matters: AL refuses to delete a buffer still attached to a source, and a device
    // can only be closed once its buffers and contexts are gone.
    for (auto& p : pool_) alDeleteSources(1, &p.id);
    for (auto& b : device_->buffers) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
    delete device_;
}

Audio& Audio::Of(Engine& engine) {
    if (Audio* a = engine.Module<Audio>()) return *a;
    return engine.AddModule<Audio>(false, "no audio module was set up");
}

// The current context is shared by the whole process, so it is checked before AL calls and
// switched only when it differs.
void Audio::MakeCurrent() const {
    if (device_ && alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

void Audio::HoldFromAnyThread() {
    {
        std::lock_guard<std::mutex> lock(holdMutex_);
        if (pausable_) pausable_->pause(pausable_->device);
    }
    // Asked after the device is held: a ResumeAll that sees the request also undoes that pause.
    holdAsked_ = true;
}

void Audio::PauseAll() {
    holdAsked_ = false;
    // A second pass would find the voices already paused, record none of them after clearing the
    // list, and leave ResumeAll nothing to restart.
    if (allPaused_) return;
    allPaused_ = true;
    if (!device_) return;
    MakeCurrent();
    if (device_->pause) {
        device_->pause(device_->device);
        return;
    }
    pausedByUs_.clear();
    auto hold = [this](unsigned v) {
        ALint state = 0;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        // Only sounding voices are recorded, so one that its source had paused stays paused after
        // ResumeAll.
        if (state == AL_PLAYING) {
            alSourcePause(v);
            pausedByUs_.push_back(v);
        }
    };
    for (AudioSource* s : sources_)
        if (s->voice_) hold(s->voice_);
    for (auto& p : pool_) hold(p.id);
}

void Audio::ResumeAll() {
    // A hold asked for from another thread may have paused the device without PauseAll.
    const bool asked = holdAsked_.exchange(false);
    if (!allPaused_ && !asked) return;
    allPaused_ = false;
    if (!device_) return;
    MakeCurrent();
    if (device_->resume) {
        device_->resume(device_->device);
        return;
    }
    for (unsigned v : pausedByUs_) alSourcePlay(v);
    pausedByUs_.clear();
}

void Audio::SetMasterVolume(float volume) {
    // Kept even without a device; TakeUpDevice applies it on opening. A volume of 1.5 is stored as
    // 1.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_) return;
    MakeCurrent();
    alListenerf(AL_GAIN, masterVolume_);
}

void Audio::SetVolumes(float music, float sounds) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    soundsVolume_ = std::clamp(sounds, 0.0f, 1.0f);
}

void Audio::Register(AudioSource* s) {
    // A source registered twice is listed once; otherwise its playback would advance by dt twice a
    // frame.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Audio::Unregister(AudioSource* s) { std::erase(sources_, s); }

void Audio::AdvanceAll() {
    const double dt = engine_.DeltaTime();
    // Index loop: a source may be added while others are moved on.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

void Audio::SyncAll() {
    if (opening_ && opening_->done) TakeUpDevice();
    if (!device_) return;
    MakeCurrent();
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->SyncDevice();
}

// --- device voices ---

unsigned Audio::NewVoice() {
    if (!device_) return 0;
    MakeCurrent();
    ALuint id = 0;
    // AL keeps an error until it is read, so an old one is cleared here; otherwise it would be
    // taken for a failure of alGenSources.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this source stays silent
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    return id;
}

void Audio::DeleteVoice(unsigned v) {
    if (!device_ || !v) return;
    MakeCurrent();
    alSourceStop(v);
    alDeleteSources(1, &v);
    // AL may hand the same id out again, and ResumeAll must not start a voice that has since gone
    // to someone else.
    std::erase(pausedByUs_, v);
}

unsigned Audio::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto& bufs = device_->buffers;
    for (auto it = bufs.begin(); it != bufs.end();) {
        // The address alone is not enough: a new clip can sit where a freed one was. The expired
        // entry then fails this test, is deleted below, and the new clip gets its own buffer.
        if (it->key == clip.get() && !it->clip.expired()) return it->id;
        // A buffer of a clip that is gone is no longer attached to any voice: every voice holds its
        // clip while it plays.
        if (it->clip.expired()) {
            alDeleteBuffers(1, &it->id);
            it = bufs.erase(it);
        } else {
            ++it;
        }
    }
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& s = clip->Samples();
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400 bytes.
    alBufferData(id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 ALsizei(s.size() * sizeof(int16_t)), clip->Frequency());
    const bool uploaded = alGetError() == AL_NO_ERROR;
    clip->ReleaseSamples();  // the device holds its own copy now
    if (!uploaded) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    bufs.push_back({clip.get(), clip, id});
    return id;
}

void Audio::StartVoice(unsigned v, const std::shared_ptr<AudioClip>& clip, double offset, float gain, float pitch,
                       bool loop) {
    if (!device_ || !v || !clip || clip->Frames() == 0) return;
    MakeCurrent();
    // AL rejects a new AL_BUFFER on a source that is playing or paused, so the voice is stopped
    // first.
    alSourceStop(v);
    ALuint buf = BufferFor(clip);
    if (!buf) return;
    alSourcei(v, AL_BUFFER, ALint(buf));
    UpdateVoice(v, gain, pitch, loop);
    // Set before playing, so the voice starts at the offset rather than sounding from the
    // beginning first.
    alSourcef(v, AL_SEC_OFFSET, float(offset));
    alSourcePlay(v);
}

// Expects the context to be current already, as StartVoice has made it. AL needs a pitch above
// zero, so 0 or -1 is sent as 0.01.
void Audio::UpdateVoice(unsigned v, float gain, float pitch, bool loop) {
    if (!device_ || !v) return;
    alSourcef(v, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    alSourcef(v, AL_PITCH, std::max(pitch, 0.01f));
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Audio::StopVoice(unsigned v) {
    if (!device_ || !v) return;
    MakeCurrent();
    alSourceStop(v);
    // Detaches the buffer, so that BufferFor can delete it once the clip is gone.
    alSourcei(v, AL_BUFFER, 0);
    std::erase(pausedByUs_, v);
}

void Audio::PauseVoice(unsigned v) {
    if (!device_ || !v) return;
    MakeCurrent();
    alSourcePause(v);
    // A voice paused by its own source during a hold is taken off the list, so ResumeAll leaves it
    // paused.
    std::erase(pausedByUs_, v);
}

void Audio::ResumeVoice(unsigned v) {
    if (!device_ || !v) return;
    MakeCurrent();
    alSourcePlay(v);
}

void Audio::SeekVoice(unsigned v, double offset) {
    if (!device_ || !v) return;
    MakeCurrent();
    alSourcef(v, AL_SEC_OFFSET, float(offset));
}

bool Audio::VoicePlaying(unsigned v) const {
    if (!device_ || !v) return false;
    MakeCurrent();
    ALint state = 0;
    alGetSourcei(v, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

uint64_t Audio::StartPooled(const std::shared_ptr<AudioClip>& clip, float gain, float pitch, double offset) {
    // The empty pool must be caught here, since min_element below would otherwise yield end() and
    // be dereferenced.
    if (!device_ || pool_.empty()) return 0;
    MakeCurrent();
    // A free voice, else one whose sound has ended on the device, else the oldest one-shot's.
    PoolVoice* pick = nullptr;
    for (auto& p : pool_)
        if (!p.ticket) { pick = &p; break; }
    if (!pick)
        for (auto& p : pool_) {
            ALint state = 0;
            alGetSourcei(p.id, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED || state == AL_INITIAL) { pick = &p; break; }
        }
    // Tickets only grow, so the smallest is the oldest. With 16 voices sounding under tickets 1 to
    // 16, the next one-shot takes the voice of ticket 1 and gets ticket 17; PooledVoice(1) then
    // returns 0.
    if (!pick) pick = &*std::min_element(pool_.begin(), pool_.end(), [](auto& a, auto& b) { return a.ticket < b.ticket; });
    pick->ticket = nextTicket_++;
    StartVoice(pick->id, clip, offset, gain, pitch, false);
    return pick->ticket;
}

unsigned Audio::PooledVoice(uint64_t ticket) const {
    // Free pool entries carry ticket 0, so without this check a silent one-shot would match one of
    // them and control a voice it does not own.
    if (!ticket) return 0;
    for (auto& p : pool_)
        if (p.ticket == ticket) return p.id;
    return 0;
}

void Audio::ReleasePooled(uint64_t ticket) {
    if (!ticket) return;
    for (auto& p : pool_)
        if (p.ticket == ticket) {
            StopVoice(p.id);
            p.ticket = 0;
        }
}

}  // namespace eng
