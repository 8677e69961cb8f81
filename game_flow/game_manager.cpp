#include "game_flow/game_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/core/engine.h"
#include "engine/settings/settings.h"
#include "game_flow/assists.h"
#include "game_flow/int_array_codec.h"
#include "game_flow/scene_handler_new.h"
#include "services/corner_note.h"

bool GameManager::FirstStart = true;

namespace {

constexpr const char* kSceneKey = "SceneNumber";
constexpr const char* kPlayTimeKey = "PlayTime";
constexpr const char* kPinKey = "PIN";
// A replayed day's PIN: kept for the run, never in the save.
std::vector<int> replayPin;

eng::Settings* Store() {
    eng::Settings* s = eng::engine().Module<eng::Settings>();
    if (!s) eng::LogError("GameManager: the engine has no settings store");
    return s;
}

// This run's part of the stored play time: the game time it has already written into "PlayTime".
// One per engine, so a second engine in the process (a test) starts its own count.
struct PlayClock {
    explicit PlayClock(eng::Engine&) {}
    double counted = 0;
};

PlayClock& Clock() {
    eng::Engine& e = eng::engine();
    if (PlayClock* c = e.Module<PlayClock>()) return *c;
    return e.AddModule<PlayClock>();
}

int64_t Seconds(double t) { return t > 0 && t < double(INT_MAX) ? std::llround(t) : t > 0 ? INT_MAX : 0; }

// The stored play time (a hand-edited or very old save may hold anything: read as 0..INT_MAX).
int64_t Stored(eng::Settings* s) { return s ? std::max(0, s->GetInt(kPlayTimeKey, 0)) : 0; }

}  // namespace

void GameManager::Save() {
    eng::Settings* s = Store();
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!s || !seq) return;
    if (Assists::Replaying()) {
        eng::Log("GAME NOT SAVED: a day played again");
        return;
    }
    s->SetInt(kSceneKey, seq->CurrentSceneNumber);
    // Only the time since this run last counted goes in, so each second is stored once however
    // many checkpoints the run passes.
    PlayClock& clock = Clock();
    const double now = eng::GameTime();
    const double exact = double(Stored(s)) + (now - clock.counted);
    const int playTime = GetPlayTime();  // exact, rounded
    s->SetInt(kPlayTimeKey, playTime);
    // What the rounding left out (or put in) is counted at the next checkpoint: no drift.
    clock.counted = now - (exact - double(playTime));
    std::string at = seq->CurrentScene ? seq->CurrentScene->name : std::string();
    if (s->Flush()) {
        eng::Log("GAME SAVED at " + at);
        if (SavedMark* mark = SavedMark::Instance) mark->Show();
    }
    else eng::LogError("GameManager: the save at " + at + " was not written (the reason is logged above)");
}

void GameManager::Load() {
    eng::Settings* s = Store();
    if (SceneHandler_new::Instance) SceneHandler_new::Instance->Checkpoint = s ? s->GetInt(kSceneKey, 0) : 0;
    eng::Log("GAME LOADED");
}

bool GameManager::CheckSave() {
    eng::Settings* s = Store();
    return s && s->HasKey(kSceneKey);
}

void GameManager::Reset() {
    eng::Settings* s = Store();
    if (!s || !s->HasKey(kSceneKey)) return;
    s->DeleteAll();
    // The erased game's time went with it: the next one counts from here.
    Clock().counted = eng::GameTime();
}

int GameManager::GetPlayTime() {
    return int(std::min<int64_t>(Stored(Store()) + Seconds(eng::GameTime() - Clock().counted), INT_MAX));
}

void GameManager::SaveList(const std::vector<int>& _buttonOrder) {
    if (Assists::Replaying()) {
        replayPin = _buttonOrder;
        return;
    }
    eng::Settings* s = Store();
    if (!s) return;
    try {
        s->DeleteKey(kPinKey);
        s->SetString(kPinKey, int_array::Encode(_buttonOrder));
    } catch (const std::exception& e) {
        eng::LogError(std::string("GameManager: could not store ") + kPinKey + ": " + e.what());
    }
}

std::vector<int> GameManager::LoadList() {
    if (Assists::Replaying() && !replayPin.empty()) return replayPin;
    eng::Settings* s = Store();
    if (!s || !s->HasKey(kPinKey)) return {};
    auto values = int_array::Decode(s->GetString(kPinKey, ""), kPinKey);
    return values ? *values : std::vector<int>{};
}
