// TvGame: an evening chore. The old set has bad reception; the player turns its two antenna rods
// by dragging them. Each rod has a hidden wanted angle; the closer both are, the cleaner the
// picture and the quieter the hiss. Both within 11 degrees together wins; the bar running out
// first fails. The channel button changes the programme and nothing else.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

namespace eng {
class AudioSource;
}
class AntennaScript;
class ProgramScript;

class TvGame : public eng::Instanced<TvGame, GameScript> {
public:
    static constexpr float kWinDistance = 11;  // degrees, both rods together

    eng::Ref<AntennaScript> Antenna1;
    eng::Ref<AntennaScript> Antenna2;
    eng::Ref<ProgramScript> Program;
    std::shared_ptr<eng::AudioClip> ProgramAudio;  // the programme's sound on winning; may be none
    bool BugShow = false;                           // the screen starts on channel 7
    float TotalDistance = 0;                        // both rods' distances, degrees
    bool CorrectRotation = false;                   // close enough: the picture is clean
    eng::AudioSource* myAudio = nullptr;            // the hiss

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Antenna1", &T::Antenna1)("Antenna2", &T::Antenna2)("Program", &T::Program)(
            "ProgramAudio", &T::ProgramAudio)("BugShow", &T::BugShow);
    }
    // Hides new wanted angles, scrambles the rods well away from them, starts the programme, and
    // sets the hiss to the distance.
    void Reset() override;
    // The base start (the countdown of a decreasing bar).
    void StartGame() override;
    // While playing: hiss by distance, the win check, and the bar.
    void Update() override;
    // Turns both rods at random until they are more than 180 degrees off together.
    void GiveRandomRot();
    // The programme's sound, if there is one.
    void PlayTvAudio();
};
