/*
 * Playback is kept as positions in seconds that Advance moves by game time, with device voices
 * mirrored onto them when audio_ has any to give. Advance also drops what has reached its end, and
 * SyncDevice then passes volume, pitch and loop to the voices still in use. playing_ and position_
 * hold the game's view, while voicePlaying_ records only what the device voice was told, so a
 * voice of 0 leaves the timing unchanged. Assigning another clip to Clip makes the source read as
 * stopped at once, because it no longer matches playingClip_; the next unpaused Advance clears the
 * rest.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace eng {
namespace {
// Sums of float frame times drift by a few ulps; a clip counts as ended this close to its end.
constexpr double kEndSlack = 1e-6;
}  // namespace

ENG_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() {
    // Module() sets audio_ and registers in one step, so null here means there is no registration
    // or voice to give back.
    if (!audio_) return;
    StopOneShots();
    audio_->DeleteVoice(voice_);
    audio_->Unregister(this);
}

Audio& AudioSource::Module() {
    if (!audio_) {
        audio_ = &Audio::Of(engine());
        audio_->Register(this);
    }
    return *audio_;
}

void AudioSource::OnEnable() {
    Module();
    if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    // Like a player that is switched off, a disabled source plays nothing.
    if (!ActiveAndEnabled()) return;
    Audio& a = Module();
    StopMain();
    // Comes after StopMain has cleared voicePlaying_, so only held one-shots resume on the device
    // and the old clip is not heard again.
    if (paused_) UnPause();
    if (!Clip || Clip->Frames() == 0) return;
    playingClip_ = Clip;
    playing_ = true;
    position_ = 0;
    if (!voice_) voice_ = a.NewVoice();
    if (voice_) {
        a.StartVoice(voice_, Clip, 0, HeardVolume(), Pitch, Loop);
        voicePlaying_ = true;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!ActiveAndEnabled() || !clip || clip->Frames() == 0) return;
    Audio& a = Module();
    OneShot o;
    o.clip = clip;
    o.scale = volumeScale;
    o.voice = a.StartPooled(clip, HeardVolume() * volumeScale, Pitch);
    // A one-shot begun during a pause waits at position 0, since Advance returns early until
    // UnPause.
    if (paused_) a.PauseVoice(a.PooledVoice(o.voice));
    oneShots_.push_back(std::move(o));
}

void AudioSource::Stop() {
    StopMain();
    StopOneShots();
    paused_ = false;
}

void AudioSource::StopMain() {
    if (voicePlaying_ && audio_) audio_->StopVoice(voice_);
    voicePlaying_ = false;
    playing_ = false;
    position_ = 0;
    playingClip_.reset();
}

void AudioSource::StopOneShots() {
    if (audio_)
        for (auto& o : oneShots_) audio_->ReleasePooled(o.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    if (!audio_) return;
    if (voicePlaying_) audio_->PauseVoice(voice_);
    for (auto& o : oneShots_) audio_->PauseVoice(audio_->PooledVoice(o.voice));
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!audio_) return;
    if (voicePlaying_) audio_->ResumeVoice(voice_);
    for (auto& o : oneShots_) audio_->ResumeVoice(audio_->PooledVoice(o.voice));
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && Clip == playingClip_; }

float AudioSource::time() const { return playing_ && Clip == playingClip_ ? float(position_) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!playing_ || !playingClip_) return;
    position_ = std::clamp(double(seconds), 0.0, double(playingClip_->Length()));
    if (audio_ && voicePlaying_) audio_->SeekVoice(voice_, position_);
}

bool AudioSource::HeardOnDevice() const { return audio_ && voicePlaying_ && audio_->VoicePlaying(voice_); }

void AudioSource::Advance(double dt) {
    if (paused_) return;
    // A negative Pitch counts as 0, so positions never run backwards.
    const double speed = std::max(Pitch, 0.0f);
    if (playing_) {
        if (Clip != playingClip_) {
            StopMain();  // a new clip was put on the player: the old one is not heard any more
        } else {
            const double len = playingClip_->Length();
            position_ += dt * speed;
            if (position_ >= len - kEndSlack) {
                // Whole lengths are removed at once, so a long frame may span several loops: with
                // len 2, position 5.5 becomes 1.5. Within the slack below len the result is
                // slightly negative, and max makes it 0.
                if (Loop && len > 0) position_ = std::max(0.0, position_ - len * std::floor((position_ + kEndSlack) / len));
                else StopMain();
            }
        }
    }
    // The index moves on only past a kept one-shot, because erasing shifts the next one into slot
    // i.
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& o = oneShots_[i];
        o.position += dt * speed;
        if (o.position >= o.clip->Length() - kEndSlack) {
            if (audio_) audio_->ReleasePooled(o.voice);
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

void AudioSource::JoinDevice() {
    if (!audio_) return;
    if (playing_ && playingClip_ && Clip == playingClip_) {
        if (!voice_) voice_ = audio_->NewVoice();
        if (voice_) {
            audio_->StartVoice(voice_, playingClip_, position_, HeardVolume(), Pitch, Loop);
            voicePlaying_ = true;
            // Without this the new voice would run on while position_ stands still.
            if (paused_) audio_->PauseVoice(voice_);
        }
    }
    for (auto& o : oneShots_) {
        o.voice = audio_->StartPooled(o.clip, HeardVolume() * o.scale, Pitch, o.position);
        if (paused_) audio_->PauseVoice(audio_->PooledVoice(o.voice));
    }
}

float AudioSource::HeardVolume() const {
    // Only Volume is clamped; a one-shot's scale is multiplied in by the callers afterwards, so a
    // scale of 1.5 can exceed this result.
    float v = std::clamp(Volume, 0.0f, 1.0f);
    if (!audio_) return v;
    return v * (IsMusic ? audio_->MusicVolume() : audio_->SoundsVolume());
}

void AudioSource::SyncDevice() {
    if (!audio_) return;
    if (voicePlaying_) {
        if (playing_) audio_->UpdateVoice(voice_, HeardVolume(), Pitch, Loop);
        else StopMain();
    }
    for (auto& o : oneShots_) audio_->UpdateVoice(audio_->PooledVoice(o.voice), HeardVolume() * o.scale, Pitch, false);
}

}  // namespace eng
