/*
 * Keeps the run's assist state in statics shared by the whole process; a replay counts as running
 * only while replayDay is above 0.
 */
#include "game_flow/assists.h"

#include <string>

#include "engine/core/engine.h"

std::map<int, int> Assists::losses;
int Assists::skipped = 0;
int Assists::retryScene = -1;
int Assists::replayDay = 0;
int Assists::replayEnd = 0;

void Assists::NoteLoss(int scene) { ++losses[scene]; }

int Assists::Losses(int scene) {
    auto it = losses.find(scene);
    return it == losses.end() ? 0 : it->second;
}

// One-shot: a match clears retryScene, so asking again gives false, while another scene's number
// leaves it set.
bool Assists::TakeRetry(int scene) {
    if (!Retrying(scene)) return false;
    retryScene = -1;
    return true;
}

void Assists::StartReplay(int day, int endScene) {
    replayDay = day;
    replayEnd = endScene;
    eng::Log("REPLAY day " + std::to_string(day));
}

void Assists::EndReplay() {
    if (!Replaying()) return;
    // Logged before the clearing below, which would lose the day's number.
    eng::Log("REPLAY OVER day " + std::to_string(replayDay));
    replayDay = 0;
    replayEnd = 0;
}

void Assists::ResetRun() {
    losses.clear();
    skipped = 0;
    retryScene = -1;
    replayDay = 0;
    replayEnd = 0;
}
