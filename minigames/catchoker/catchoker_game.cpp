/*
 * Plays a tug of war over one number, ChokeValue: taps raise it, and Update lowers it each frame
 * and derives the bar, face index and voice pitch from it. Update also starts the two ways out,
 * Attack when the grip is weak and KillCat when it is full. Reset has to come before play, as it
 * creates the hidden scratches that Attack reveals in order. The flags attacking and dying keep
 * lashes from overlapping and stop play during the death.
 */
#include "minigames/catchoker/catchoker_game.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "minigames/catchoker/choker_animation_script.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/flashback.h"

namespace {
constexpr float kScratchXLow = 0.5f, kScratchXHigh = 1.25f;
constexpr float kScratchYLow = 1.45f, kScratchYHigh = 1.75f;
constexpr float kScratchShows = 0.15f;
constexpr float kLash = 0.25f, kLashOut = -70, kLashBack = 7;
constexpr float kWinDelay = 0.25f;
}  // namespace

void CatChokerGame::Awake() {
    MyAudio = GetComponent<eng::AudioSource>();
    animationScript = GetComponent<ChokerAnimationScript>();
}

void CatChokerGame::Reset() {
    ChokeValue = 0;
    AliveSpriteNumber = 0;
    scratchNumber = 0;
    attacking = false;
    dying = false;
    if (MyAudio) MyAudio->Pitch = 1;
    ResetScratches();
    InstantiateScratches();
}

void CatChokerGame::ResetScratches() {
    // The marks of the last play are destroyed first; otherwise they would stay on the screen
    // beside the new set.
    for (eng::Object* s : Scratches)
        if (s) s->Destroy();
    Scratches.clear();
}

void CatChokerGame::InstantiateScratches() {
    if (!Scratch || !Container) {
        eng::LogError("CatChokerGame: no Scratch template or Container set");
        return;
    }
    auto& rnd = engine().random;
    eng::Vec3 c = Container->Position();
    for (int i = 0; i < kScratches; ++i) {
        eng::Vec3 at(c.x + rnd.Range(kScratchXLow, kScratchXHigh), c.y + rnd.Range(kScratchYLow, kScratchYHigh), 0);
        eng::Object* s = Scratch->Instantiate(at, Container);
        // All eleven marks exist from the start but are transparent, so a lash only has to raise
        // the alpha of the next one.
        if (auto* r = s->GetComponent<eng::SpriteRenderer>()) r->SetAlpha(0);
        Scratches.push_back(s);
    }
}

void CatChokerGame::StartGame() {
    if (MyAudio) MyAudio->Play();
}

void CatChokerGame::OnPointerDown() {
    if (GameRunning && !dying) ChokeValue += kGripPerTap;
}

void CatChokerGame::Update() {
    if (!GameRunning || dying) return;
    if (ChokeValue >= kFullGrip) {
        ChokeValue = kFullGrip;
        StartRoutine(KillCat());
    } else if (ChokeValue > 0) {
        // The grip loses 2.25 a second and a tap adds 0.5, so fewer than 4.5 taps a second lose
        // ground. At 10 taps a second it gains 2.75 a second and is full after about 1.8 s.
        ChokeValue -= kEaseOffPerSecond * eng::DeltaTime();
    }
    if (!dying && ChokeValue < kWeakGrip && !attacking) Attack();
    // A long frame can take the grip below 0, and the bar and pitch below need it between 0 and 5.
    ChokeValue = eng::Clamp(ChokeValue, 0, kFullGrip);
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = ChokeValue / kFullGrip;
    // A grip of 3.7 gives 3; a full grip of 5 is held to 4.
    AliveSpriteNumber = eng::Clamp(int(std::floor(ChokeValue)), 0, 4);
    if (MyAudio) MyAudio->Pitch = 1 - 0.2f * ChokeValue;
}

void CatChokerGame::Attack() {
    // The count is tested before a new mark is shown, so lashes one to eleven leave marks and the
    // twelfth ends the play.
    if (scratchNumber >= kScratches) {
        if (MyAudio) MyAudio->Stop();
        if (Container) eng::tw::Move(Container, eng::Vec3(-6, -6, Container->Position().z), 0.5f).SetEase(eng::tw::Ease::InExpo);
        EndPlay(false, 0);
        return;
    }
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Hurt, 1, 0);
    attacking = true;
    eng::Object* mark = size_t(scratchNumber) < Scratches.size() ? Scratches[size_t(scratchNumber)].Get() : nullptr;
    if (mark)
        if (auto* r = mark->GetComponent<eng::SpriteRenderer>()) eng::tw::Alpha(r, 1, 0).SetDelay(kScratchShows);
    if (Paw) {
        eng::tw::LocalRotate(Paw, kLashOut, kLash).SetEase(eng::tw::Ease::InOutCirc);
        // The swing back is delayed by the length of the swing out, so a lash takes 0.5 s, and
        // only its end allows the next one.
        eng::tw::LocalRotate(Paw, kLashBack, kLash).SetEase(eng::tw::Ease::InOutCirc).SetDelay(kLash).OnComplete([this] {
            attacking = false;
        });
    } else {
        // With no paw there is no tween to clear the flag, and the cat would never lash again.
        attacking = false;
    }
    ++scratchNumber;
}

eng::Routine CatChokerGame::KillCat() {
    // From here taps and Update do nothing, which is why the bar is set to full by hand below.
    dying = true;
    if (Flashback::Instance) Flashback::Instance->ShowFlashback(0.05f, 1, 0);
    if (MyAudio) MyAudio->Stop();
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Headcrush, 1, 0);
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = 1;
    // Play stops here; the win lines wait for the last death frame.
    float death = animationScript ? animationScript->DeathTime() : 0;
    EndPlay(true, death + kWinDelay);
    if (Container) eng::tw::Move(Container, eng::Vec3(0, -5, Container->Position().z), 0.5f).SetEase(eng::tw::Ease::OutExpo);
    if (Paw) eng::tw::LocalRotate(Paw, -90, 1).SetEase(eng::tw::Ease::InOutBack);
    if (animationScript) co_await animationScript->DeathAnim();
}

ENG_REGISTER_COMPONENT(CatChokerGame)
