// AudioHandler: the one sound service. Four players (music, effects, text voice and an extra one
// for the ending noise), the music theme chosen by scene number, effects with pitch and delay, and
// the per-letter voice or typing blip of the text box.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class AudioHandler : public eng::Instanced<AudioHandler> {
public:
    // The voice of a text line.
    enum class SpeechType { CALM = 0, ANGRY = 1, BUG = 2 };
    using Clip = std::shared_ptr<eng::AudioClip>;

    eng::Ref<eng::AudioSource> MusicPlayer;
    eng::Ref<eng::AudioSource> SfxPlayer;
    eng::Ref<eng::AudioSource> TextPlayer;
    eng::AudioSource* DivPlayer = nullptr;
    std::vector<Clip> Themes;  // 0..3 by scene range, 4 the ending noise, 5 the ending theme
    int CurrentThemeIndex = 0;
    Clip TextBlip;
    Clip SpeechCalm;
    Clip SpeechAngry;
    Clip SpeechBug;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("MusicPlayer", &T::MusicPlayer)("SfxPlayer", &T::SfxPlayer)("TextPlayer", &T::TextPlayer)(
            "DivPlayer", &T::DivPlayer)("Themes", &T::Themes)("TextBlip", &T::TextBlip)("SpeechCalm", &T::SpeechCalm)(
            "SpeechAngry", &T::SpeechAngry)("SpeechBug", &T::SpeechBug);
    }

    // Theme index for a scene number: <=26 -> 0, 27..38 -> 1, 39..44 -> 2, 45..63 -> 3, 64+ -> 5.
    static int ThemeIndexFor(int sceneNumber);
    // The sequencer tells the number of the scene it starts; PlayTheme picks that scene's theme.
    void SetSceneNumber(int sceneNumber) { sceneNumber_ = sceneNumber; }
    // Starts the current scene's theme unless it already plays (music runs on across scenes).
    void PlayTheme();
    // The ending noise on the extra player at volume 0.15, unless it already plays.
    void StartEndingNoise();
    // Fade a player to silence over FadeTime seconds, stop it and restore its volume.
    eng::Routine FadeMusicOut(float FadeTime);
    eng::Routine FadeFXOut(float FadeTime);
    // Sets the effects pitch now and plays _fx once, overlapping, after _delay seconds.
    void PlayFx(const Clip& _fx, float _pitchMod = 1, float _delay = 0);
    // One letter of a voiced line: changes the pitch, restarts the voice only when it is silent.
    void PlaySpeech(SpeechType _type);
    // One letter of a narration line: the typing blip.
    void PlayText();
    // A clip in a loop on the effects player.
    void PlayLoop(const Clip& _clip);
    // A clip on the extra player.
    void PlayDiv(const Clip& _clip);
    // Stop a player and restore its defaults (StopMusic also ends the pitch wobble).
    void StopFx();
    void StopMusic();
    void StopDiv();
    void SetMusicVolume(float _volume);
    // An endless random wobble of the music pitch, until StopMusic.
    void RandomizeMusicPitch();

private:
    int sceneNumber_ = 0;

    eng::Routine FadeOut(eng::AudioSource* player, float FadeTime, bool dropClip);
};

ENG_ENUM_NAMES(AudioHandler::SpeechType, "CALM", "ANGRY", "BUG")
