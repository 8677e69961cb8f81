#include "minigames/catfeed/catfeed_game.h"

#include "engine/core/engine.h"
#include "minigames/catfeed/catfeed_game_cat.h"
#include "services/audio_handler.h"
#include "services/bar_handler.h"

namespace {
// Kept inside the cat's kReach of 2.4, so that the cat can get under a sausage at either edge.
constexpr float kSpawnHalfWidth = 2.25f;
constexpr float kSpawnY = 5;
constexpr float kMinGap = 0.5f, kMaxGap = 1;
}  // namespace

void CatFeedGame::Reset() {
    Score = 0;
    inFlight = 0;
    SpawnSausage();
    if (Cat) Cat->MovePaws();
    if (BarHandler::Instance) BarHandler::Instance->BuildValue = 0;
}

void CatFeedGame::SpawnSausage() {
    for (eng::Object* s : SpawnedSausages)
        if (s) s->Destroy();
    SpawnedSausages.clear();
    // With no prefab the list stays empty, and ActivateSausage then fails the game as soon as it
    // starts.
    if (!SausagePrefab) {
        eng::LogError("CatFeedGame: no SausagePrefab set");
        return;
    }
    auto& rnd = engine().random;
    for (int i = 0; i < kSausages; ++i) {
        eng::Object* s = SausagePrefab->Instantiate(eng::Vec3(rnd.Range(-kSpawnHalfWidth, kSpawnHalfWidth), kSpawnY, 0),
                                                    object());
        s->SetActive(false);  // hangs out of sight until its turn
        SpawnedSausages.push_back(s);
    }
}

void CatFeedGame::StartGame() {
    GameScript::StartGame();
    StartRoutine(ActivateSausage());
}

eng::Routine CatFeedGame::ActivateSausage() {
    auto& rnd = engine().random;
    // Once play has ended (won, or by any other way out) nothing more drops behind the lines.
    while (GameRunning) {
        eng::DropDead(SpawnedSausages);
        if (SpawnedSausages.empty()) break;
        eng::Object* next = SpawnedSausages.front();
        ++inFlight;
        next->SetActive(true);  // the sausage takes itself off the list
        co_await eng::WaitSeconds(rnd.Range(kMinGap, kMaxGap));
    }
    if (!GameRunning) co_return;
    // The last sausage may still be on its way to a winning catch: let it land first.
    while (inFlight > 0) co_await eng::NextFrame();
    EndGame(false);
}

void CatFeedGame::SausageDone() {
    if (inFlight > 0) --inFlight;
}

void CatFeedGame::RecieveScore() {
    ++Score;
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(ScoreSound, engine().random.Range(0.7f, 0.9f), 0);
    if (BarHandler::Instance && ScoreNeeded > 0) BarHandler::Instance->BuildValue = float(Score) / float(ScoreNeeded);
    // Equality lets the win fire once: a sausage still falling may raise Score past ScoreNeeded.
    if (Score == ScoreNeeded) EndGame(true);
}

void CatFeedGame::EndGame(bool _win) { EndPlay(_win, 0); }

ENG_REGISTER_COMPONENT(CatFeedGame)
