/*
 * Runs one round from a queue of inactive roaches to a win or a loss. Reset fills WaitingRoaches,
 * StartGame starts a repeating timer, and each tick of ActivateRoach moves the front roach to
 * ActivatedRoaches and sends it off. Roaches report back through CheckRoach, which takes them off
 * that list, updates the bar or plays the hurt effects, and ends the round once both lists are
 * empty. Reset has to run before StartGame, or the timer finds nothing to release.
 */
#include "minigames/ventilation/ventilation_game.h"

#include <algorithm>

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
#include "story/cockroach_script.h"

namespace {
constexpr float kSpawnY = 5;
constexpr float kSpawnXLow = -2, kSpawnXHigh = 1.6f;
constexpr float kExitY = -6;
constexpr float kExitX = 2;
constexpr float kFirstRelease = 1;
constexpr float kHurtFlash = 0.05f;
}  // namespace

void VentilationGame::Reset() {
    myAudio = GetComponent<eng::AudioSource>();
    SetAudioLevel();
    ResetRoaches();
    CreateRoaches();
    barValue = 0;
    kills = 0;
    SetBar();
}

// One roach on the loose gives volume 0.2, three give 0.4, none gives silence. Dead references are
// dropped first, or destroyed roaches would still be counted.
void VentilationGame::SetAudioLevel() {
    if (!myAudio) return;
    eng::DropDead(ActivatedRoaches);
    size_t n = ActivatedRoaches.size();
    myAudio->Volume = n >= 1 ? 0.1f * float(n) + 0.1f : 0.0f;
}

void VentilationGame::ResetRoaches() {
    for (eng::Object* o : WaitingRoaches)
        if (o) o->Destroy();
    for (CockroachScript* r : ActivatedRoaches)
        if (r) r->object()->Destroy();
    WaitingRoaches.clear();
    ActivatedRoaches.clear();
}

void VentilationGame::CreateRoaches() {
    if (!Cockroach) {
        eng::LogError("VentilationGame: no Cockroach template set");
        return;
    }
    auto& rnd = engine().random;
    for (int i = 0; i < StartRoachAmount; ++i) {
        eng::Object* roach = Cockroach->Instantiate(eng::Vec3(rnd.Range(kSpawnXLow, kSpawnXHigh), kSpawnY, 0), object());
        // Still inside the vent: it cannot be squashed before it is released.
        if (auto* script = roach->GetComponent<CockroachScript>()) script->SetColliderActive(false);
        WaitingRoaches.push_back(roach);
    }
}

void VentilationGame::SetBar() {
    // Three kills of four needed give 0.75, and kills beyond the goal stay at 1. A goal of zero
    // gives a full bar instead of a division by zero.
    barValue = KillsNeeded > 0 ? eng::Clamp(float(kills) / float(KillsNeeded), 0, 1) : 1.0f;
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = barValue;
}

void VentilationGame::StartGame() {
    InvokeRepeating([this] { ActivateRoach(); }, kFirstRelease, RoachInterval);
}

void VentilationGame::ActivateRoach() {
    // The timer cancels itself one tick after the last release: three roaches at an interval of 1
    // leave at 1, 2 and 3 seconds, and the tick at 4 stops it.
    if (WaitingRoaches.empty()) {
        CancelInvoke();
        return;
    }
    eng::Object* next = WaitingRoaches.front();
    WaitingRoaches.erase(WaitingRoaches.begin());
    CockroachScript* roach = next ? next->GetComponent<CockroachScript>() : nullptr;
    if (!roach) return;
    auto& rnd = engine().random;
    roach->SetColliderActive(true);
    roach->SetEndPos({rnd.Range(-kExitX, kExitX), kExitY});
    roach->MoveRandomLimited();
    ActivatedRoaches.push_back(roach);
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(BugAttackSound, rnd.Range(0.8f, 1.2f), 0);
    SetAudioLevel();
}

void VentilationGame::CheckRoach(CockroachScript* _roach, bool _killed) {
    if (!GameRunning) return;
    auto it = std::find_if(ActivatedRoaches.begin(), ActivatedRoaches.end(), [&](auto& r) { return r.Is(_roach); });
    // Only a released roach that is still on the loose counts, and only once.
    if (it == ActivatedRoaches.end()) return;
    ActivatedRoaches.erase(it);
    if (_killed) {
        kills += 1;
        eng::Haptics::Hit("roach");
        SetBar();
        SetAudioLevel();
    } else {
        TakeDamage();
    }
    // A dead reference left in the list would keep it from being empty, and the round would not
    // end here.
    eng::DropDead(ActivatedRoaches);
    if (ActivatedRoaches.empty() && WaitingRoaches.empty()) EndGame();
    SetAudioLevel();
}

void VentilationGame::TakeDamage() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(HurtSfx, engine().random.Range(0.9f, 1.1f), 0);
    eng::SpriteRenderer* hurt = eng::SpriteOf(HurtScreen);
    eng::tw::Alpha(hurt, 1, kHurtFlash);
    // The delay equals the fade-in time, so the screen reaches full alpha at 0.05 seconds and is
    // clear again at 0.1.
    eng::tw::Alpha(hurt, 0, kHurtFlash).SetDelay(kHurtFlash);
}

void VentilationGame::EndGame() {
    EndPlay(kills >= KillsNeeded);
}

ENG_REGISTER_COMPONENT(VentilationGame)
