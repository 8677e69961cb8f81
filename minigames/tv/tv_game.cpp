/*
 * Judges play by how far off the two antenna rods are together. Their summed Distance sets the
 * hiss and decides the win in Update, while an empty bar ends play as a loss. Reset has to renew
 * the wanted angles before GiveRandomRot, because a rod measures its Distance only when it is
 * turned.
 */
#include "minigames/tv/tv_game.h"

#include "engine/audio/audio_source.h"
#include "game_flow/intro_outro.h"
#include "minigames/tv/antenna_script.h"
#include "minigames/tv/program_script.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"

namespace {
constexpr float kScrambledAtLeast = 180;  // degrees off together at the start
constexpr float kFullHiss = 360;          // the distance at which the hiss is at full volume
constexpr float kWinDelay = 0.25f;
}  // namespace

void TvGame::Reset() {
    myAudio = GetComponent<eng::AudioSource>();
    if (Antenna1) Antenna1->Reset();
    if (Antenna2) Antenna2->Reset();
    GiveRandomRot();
    if (Program) Program->Reset();
    if (myAudio) myAudio->Volume = TotalDistance / kFullHiss;
}

void TvGame::GiveRandomRot() {
    if (!Antenna1 || !Antenna2) return;
    // Each rod is at most 180 off: 90 + 80 = 170 is drawn again, 100 + 90 = 190 is kept.
    do {
        Antenna1->GetRandomRot();
        Antenna2->GetRandomRot();
        TotalDistance = Antenna1->Distance + Antenna2->Distance;
    } while (TotalDistance <= kScrambledAtLeast);
}

void TvGame::StartGame() { GameScript::StartGame(); }

void TvGame::Update() {
    if (!GameRunning) return;
    // This still reads the sum of the frame before, so the hiss trails the rods by one frame.
    if (myAudio) myAudio->Volume = TotalDistance / kFullHiss;
    if (Antenna1 && Antenna2) TotalDistance = Antenna1->Distance + Antenna2->Distance;
    // The limit itself wins, as with 6 + 5 = 11.
    if (TotalDistance <= kWinDistance) {
        CorrectRotation = true;
        if (myAudio) myAudio->Volume = 0;
        EndPlay(true, kWinDelay);
        PlayTvAudio();
    } else {
        CorrectRotation = false;
    }
    // A win in this frame has already stopped play; the bar cannot undo it.
    if (GameRunning && BarRanOut() && IntroOutro)
        EndPlay(false);
}

void TvGame::PlayTvAudio() {
    if (ProgramAudio && AudioHandler::Instance) AudioHandler::Instance->PlayFx(ProgramAudio, 1, 0);
}

ENG_REGISTER_COMPONENT(TvGame)
