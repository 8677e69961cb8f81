/*
 * Runs the final scene around one value, Dedication, which this code shows on the bar and drains
 * each frame while the game runs. Once it is full, Update calls Shoot a single time, with Shot as
 * the latch. Shoot stops the music, starts the effects and hands over to the white flash, whose
 * peak clears the display and calls EndPlay.
 */
#include "story/end_game.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/intro_outro.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/flashback.h"
#include "story/end_game_you.h"

namespace {
constexpr float kSymbolFade = 0.05f;
constexpr float kWhiteFlash = 0.1f;
constexpr float kShotZoom = 2.0f;
constexpr float kOutroDelay = 1.5f;

}  // namespace

void EndGame::Reset() {
    myAudio = GetComponent<eng::AudioSource>();
    if (myAudio) myAudio->Volume = 0;
    if (eng::SpriteRenderer* white = eng::SpriteOf(WhiteScreen)) white->SetAlpha(0);
    if (You) You->Reset();
    Shot = false;
}

void EndGame::StartGame() {
    if (You) You->SwingArms();
    StartRoutine(FlashbackLoop());
}

void EndGame::Update() {
    if (!GameRunning) return;
    // The sound is switched by volume alone, so it is heard only while the aim is right, without
    // restarting the source.
    if (myAudio) myAudio->Volume = (You && You->CorrectAim) ? 1.0f : 0.0f;
    setDedicationAndBar();
    if (Dedication >= 1 && !Shot) Shoot();
}

void EndGame::setDedicationAndBar() {
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = Dedication;
    // The drain comes before the clamp: a Dedication of 1.1 loses 0.00125 in a 60 fps frame, is
    // cut to 1, and Update fires the shot.
    Dedication = eng::Clamp(Dedication - eng::DeltaTime() * kDrain, 0, 1);
}

void EndGame::SetShootSymbol(bool _show) {
    // Called every frame: only a change of target starts a new fade.
    float target = _show ? 1.0f : 0.0f;
    // The initial -1 equals neither target, so the first call gets through whichever way it fades.
    if (symbolTarget == target) return;
    symbolTarget = target;
    if (ShootSymbol) eng::tw::KillAll(ShootSymbol);
    eng::tw::Alpha(eng::SpriteOf(ShootSymbol), target, kSymbolFade);
}

eng::Routine EndGame::FlashbackLoop() {
    while (true) {
        co_await eng::WaitSeconds(engine().random.Range(1.0f, 2.5f));
        // Tested after the wait, so the loop ends at its first waking after the game stops,
        // without a late flashback.
        if (!GameRunning) co_return;
        // Dedication 0.5 passes 1.5; a full 1 would match the kShotZoom of 2 that Shoot uses.
        if (Flashback::Instance) Flashback::Instance->ShowFlashback(0.1f, Dedication + 1, 0);
    }
}

void EndGame::Shoot() {
    // Set first, since Update can run again during the flash with Dedication still at 1.
    Shot = true;
    eng::Haptics::Hit("final press");
    if (AudioHandler* audio = AudioHandler::Instance) {
        audio->PlayFx(Gunshot, 1, 0);
        if (audio->MusicPlayer) audio->MusicPlayer->Stop();
        audio->StartEndingNoise();
    }
    if (myAudio) {
        myAudio->Stop();
        myAudio->Clip = nullptr;
    }
    if (You) You->GetShot();
    StartRoutine(SprayWall());
    if (Flashback::Instance) Flashback::Instance->ShowFlashback(0.1f, kShotZoom, 0);
    // Runs at the peak of the flash, 0.1 s after the shot, whether the tween or the timer below
    // calls it.
    auto flashDone = [this] {
        SetShootSymbol(false);
        if (BarHandler::Instance) BarHandler::Instance->Hide();
        eng::tw::Alpha(eng::SpriteOf(WhiteScreen), 0, kWhiteFlash);
        EndPlay(true, kOutroDelay);
    };
    eng::tw::Tween flash = eng::tw::Alpha(eng::SpriteOf(WhiteScreen), 1, kWhiteFlash);
    if (flash.Valid()) flash.OnComplete(flashDone);
    else Invoke(flashDone, kWhiteFlash);
}

eng::Routine EndGame::SprayWall() {
    // Both sprites are needed; with fewer the wall stays as it is.
    if (!Background || WallBlood.size() < 2) co_return;
    Background->sprite = WallBlood[0];
    co_await eng::WaitSeconds(0.5);
    Background->sprite = WallBlood[1];
}

ENG_REGISTER_COMPONENT(EndGame)
