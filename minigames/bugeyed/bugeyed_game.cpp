/*
 * Runs the walk as a game in which roaches leave a waiting list one at a time. Reset refills that
 * list, StartGame starts the Swarm routine, and each turn of the routine sends the front roach up.
 * The eyes report their hits through RecieveScore and call EndGame when the walk is lost; Update
 * or ClearWalk calls it when the walk is won.
 */
#include "minigames/bugeyed/bugeyed_game.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "minigames/bugeyed/bugeyed_game_eye.h"
#include "minigames/bugeyed/bugeyed_game_player.h"
#include "minigames/bugeyed/cockroach_small.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"
#include "services/sprite_flash_script.h"

namespace {
constexpr float kSpawnHalfWidth = 2.5f, kSpawnY = -6;
constexpr float kWinDelay = 0.5f;
}  // namespace

void BugEyedGame::Reset() {
    myAudio = GetComponent<eng::AudioSource>();
    GameComplete = false;
    ClearLists();
    // GameComplete has to be false by now, because the MoveLegs routine that this starts quits as
    // soon as it finds it set.
    if (Player) Player->Reset();
    if (LeftEye) LeftEye->Reset();
    if (RightEye) RightEye->Reset();
    if (myAudio) myAudio->Play();
    if (Bugs) SpawnBugs();
    else StartRoutine(ClearWalk());
}

void BugEyedGame::ClearLists() {
    for (Cockroach_small* bug : WaitingBugs)
        if (bug) bug->object()->Destroy();
    WaitingBugs.clear();
}

void BugEyedGame::SpawnBugs() {
    if (!Bug) {
        eng::LogError("BugEyedGame: no Bug template set");
        return;
    }
    auto& rnd = engine().random;
    for (int i = 0; i < kRoaches; ++i) {
        eng::Object* o = Bug->Instantiate(eng::Vec3(rnd.Range(-kSpawnHalfWidth, kSpawnHalfWidth), kSpawnY, 0), object());
        if (auto* bug = o->GetComponent<Cockroach_small>()) WaitingBugs.push_back(bug);
    }
}

eng::Routine BugEyedGame::ClearWalk() {
    // The walk is timed from the first step, however long its line is read.
    while (!GameRunning) co_await eng::NextFrame();
    co_await eng::WaitSeconds(kClearWalk);
    if (GameRunning) EndGame(true);
}

void BugEyedGame::StartGame() {
    GameScript::StartGame();
    if (Bugs) swarm = StartRoutine(Swarm());
}

eng::Routine BugEyedGame::Swarm() {
    for (;;) {
        ActivateBug();
        co_await eng::WaitSeconds(spawnTime);
    }
}

void BugEyedGame::ActivateBug() {
    // Drawn before the check for an empty list, so that Swarm has a new delay to wait even on a
    // turn that launches nothing.
    spawnTime = engine().random.Range(MinSpawnTime, MaxSpawnTime);
    eng::DropDead(WaitingBugs);
    if (WaitingBugs.empty()) return;  // all fifteen in the air: this turn passes
    Cockroach_small* bug = WaitingBugs.front();
    WaitingBugs.erase(WaitingBugs.begin());
    // Below the screen still, it lines up under where his face is now.
    if (AimSpread > 0 && Player) {
        float x = Player->object()->Position().x + engine().random.Range(-AimSpread, AimSpread);
        eng::Vec3 p = bug->object()->Position();
        // The aim is held within the spawn width: with his face at x 1.8 and a draw of +0.9 the
        // sum is 2.7, which is cut to 2.5.
        bug->object()->SetPosition(eng::Vec3(std::clamp(x, -kSpawnHalfWidth, kSpawnHalfWidth), p.y, p.z));
    }
    bug->MoveUp();
}

void BugEyedGame::Update() {
    if (GameRunning && Bugs && BarRanOut()) EndGame(true);
}

void BugEyedGame::RecieveScore() {
    if (!GameRunning) return;
    if (Player)
        if (auto* flash = Player->GetComponent<SpriteFlashScript>()) Player->StartRoutine(flash->Flash(1));
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(HurtSfx, engine().random.Range(0.8f, 1.1f), 0);
}

void BugEyedGame::EndGame(bool _win) {
    if (!EndPlay(_win, _win ? kWinDelay : 0)) return;
    swarm.Stop();
    // MoveLegs reads this at the top of its loop, so the legs finish the pair of steps under way
    // before they stop.
    GameComplete = true;
    if (myAudio) myAudio->Stop();
    if (_win && AudioHandler::Instance) AudioHandler::Instance->PlayFx(PlingPling, 1, 0);
}

ENG_REGISTER_COMPONENT(BugEyedGame)
