/*
 * Routes each kind of sound to its own audio source. The scene number has to be set before
 * PlayTheme, which maps it to an entry of Themes. Calls that share a player affect each other:
 * PlayFx, PlayLoop and the effects fade all use SfxPlayer, while speech and typing blips share
 * TextPlayer. A missing player silences its own kind of sound without stopping the others.
 */
#include "services/audio_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

ENG_REGISTER_COMPONENT(AudioHandler)

namespace {

constexpr int kEndingNoiseTheme = 4;
constexpr int kEndingTheme = 5;
constexpr float kEndingNoiseVolume = 0.15f;
constexpr float kTextBlipVolume = 0.75f;

struct PitchRange {
    float lo, hi;
};
// Indexed by SpeechType number, so the rows have to keep the enum's order.
constexpr PitchRange kSpeechPitch[] = {{0.5f, 1.0f}, {0.75f, 1.5f}, {0.5f, 1.8f}};

// Pitch is left alone here; PlayFx sets it on each use and StopMusic resets it itself.
void RestoreDefaults(eng::AudioSource* p) {
    if (!p) return;
    p->Stop();
    p->Clip.reset();
    p->Loop = false;
    p->Volume = 1;
}

}  // namespace

int AudioHandler::ThemeIndexFor(int n) {
    if (n <= 26) return 0;
    if (n <= 38) return 1;
    if (n <= 44) return 2;
    if (n <= 63) return 3;
    return kEndingTheme;
}

void AudioHandler::PlayTheme() {
    int index = ThemeIndexFor(sceneNumber_);
    // Done before the early returns, so the noise starts even when the ending theme is already
    // playing.
    if (index == kEndingTheme) StartEndingNoise();
    if (!MusicPlayer) return;
    if (index == CurrentThemeIndex && MusicPlayer->isPlaying()) return;
    CurrentThemeIndex = index;
    MusicPlayer->Clip = size_t(index) < Themes.size() ? Themes[size_t(index)] : nullptr;
    // Themes always loop, even after StopMusic turned looping off.
    MusicPlayer->Loop = true;
    MusicPlayer->IsMusic = true;
    MusicPlayer->Play();
}

void AudioHandler::StartEndingNoise() {
    if (!DivPlayer) return;
    DivPlayer->Clip = size_t(kEndingNoiseTheme) < Themes.size() ? Themes[kEndingNoiseTheme] : nullptr;
    DivPlayer->Volume = kEndingNoiseVolume;
    // StopDiv turned looping off after the last ending.
    DivPlayer->Loop = true;
    if (!DivPlayer->isPlaying()) DivPlayer->Play();
}

eng::Routine AudioHandler::FadeOut(eng::AudioSource* player, float FadeTime, bool dropClip) {
    if (!player) co_return;
    float start = player->Volume;
    while (player->Volume > 0 && FadeTime > 0) {
        // Each step is a share of the starting volume, so the fade lasts FadeTime at any loudness:
        // from 0.8 over 2 s, a 0.1 s frame takes off 0.04. A FadeTime of zero or less skips the
        // loop and stops at once.
        player->Volume -= start * eng::DeltaTime() / FadeTime;
        co_await eng::NextFrame();
    }
    player->Stop();
    player->Volume = start;
    if (dropClip) player->Clip.reset();
}

eng::Routine AudioHandler::FadeMusicOut(float FadeTime) { return FadeOut(MusicPlayer, FadeTime, false); }

eng::Routine AudioHandler::FadeFXOut(float FadeTime) { return FadeOut(SfxPlayer, FadeTime, true); }

void AudioHandler::PlayFx(const Clip& _fx, float _pitchMod, float _delay) {
    if (!SfxPlayer) return;
    SfxPlayer->Pitch = _pitchMod;
    if (!_fx) return;
    // The delayed call holds its own shared pointer, which keeps the clip alive until it plays.
    Clip fx = _fx;
    eng::AudioSource* player = SfxPlayer;
    if (_delay <= 0) player->PlayOneShot(fx);
    else Invoke([player, fx] { player->PlayOneShot(fx); }, _delay);
}

void AudioHandler::PlaySpeech(SpeechType _type) {
    if (!TextPlayer) return;
    int t = int(_type);
    if (t < 0 || t > 2) t = 0;
    const Clip& clip = t == 0 ? SpeechCalm : (t == 1 ? SpeechAngry : SpeechBug);
    TextPlayer->Volume = 1;
    TextPlayer->Clip = clip;
    TextPlayer->Pitch = engine().random.Range(kSpeechPitch[t].lo, kSpeechPitch[t].hi);
    if (!TextPlayer->isPlaying()) TextPlayer->Play();
}

void AudioHandler::PlayText() {
    if (!TextPlayer) return;
    // PlaySpeech leaves a random pitch on this shared player, so the blip sets both values again.
    TextPlayer->Volume = kTextBlipVolume;
    TextPlayer->Pitch = 1;
    if (TextBlip) TextPlayer->PlayOneShot(TextBlip);
}

void AudioHandler::PlayLoop(const Clip& _clip) {
    if (!SfxPlayer) return;
    SfxPlayer->Clip = _clip;
    SfxPlayer->Play();
    SfxPlayer->Loop = true;
}

void AudioHandler::PlayDiv(const Clip& _clip) {
    if (!DivPlayer) return;
    DivPlayer->Clip = _clip;
    DivPlayer->Play();
}

void AudioHandler::StopFx() { RestoreDefaults(SfxPlayer); }

void AudioHandler::StopDiv() { RestoreDefaults(DivPlayer); }

void AudioHandler::StopMusic() {
    // The wobble goes first, or its next step would overwrite the pitch reset below.
    eng::tw::KillAll(object());
    RestoreDefaults(MusicPlayer);
    if (MusicPlayer) MusicPlayer->Pitch = 1;
}

void AudioHandler::SetMusicVolume(float _volume) {
    if (MusicPlayer) MusicPlayer->Volume = _volume;
}

// Each tween runs from the current pitch to a random target and starts the next on completion. The
// tweens belong to object(), which is how StopMusic reaches them.
void AudioHandler::RandomizeMusicPitch() {
    if (!MusicPlayer) return;
    eng::AudioSource* music = MusicPlayer;
    float target = engine().random.Range(0.5f, 1.5f);
    float duration = engine().random.Range(0.25f, 0.5f);
    eng::tw::Value(object(), music->Pitch, target, duration, [music](float v) { music->Pitch = v; })
        .SetEase(eng::tw::Ease::InOutSine)
        .OnComplete([this] { RandomizeMusicPitch(); });
}
