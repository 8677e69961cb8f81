// Assists: the run's record of the kinder ways through the game, all unused unless the player asks
// (the switches live in Options). Losses of each scene, the chores skipped, the scene being started
// again in place after a loss, and the day being played again from the title's Days page.
//
// A replay runs from a day's first scene up to (not including) ReplayEnd, then goes back to the
// title; while it runs nothing is written into the save (GameManager checks Replaying()).
#pragma once
#include <map>

class Assists {
public:
    Assists() = delete;

    // Losses of a chore needed before the pause panel offers to skip it.
    static constexpr int kLossesBeforeSkip = 2;

    // A lost play of scene n (counted for the whole run).
    static void NoteLoss(int scene);
    static int Losses(int scene);
    static bool SkipOffered(int scene) { return Losses(scene) >= kLossesBeforeSkip; }

    // Chores ended by "Skip this chore" since the last new game.
    static int Skipped() { return skipped; }
    static void NoteSkip() { ++skipped; }

    // The scene about to start again in place after a loss; its start-up reads it (no checkpoint
    // save, a one-line intro) and the intro takes it.
    static void RetryNext(int scene) { retryScene = scene; }
    static bool Retrying(int scene) { return retryScene >= 0 && retryScene == scene; }
    static bool TakeRetry(int scene);

    // A day played again: from its first scene until the sequencer reaches endScene.
    static void StartReplay(int day, int endScene);
    static void EndReplay();
    static bool Replaying() { return replayDay > 0; }
    static int ReplayDay() { return replayDay; }
    static int ReplayEnd() { return replayEnd; }

    // A new game: no chores skipped yet. Losses stay: they belong to the player, not the save.
    static void NewGame() { skipped = 0; }
    // Everything back to the start of a run (a second engine in one process, the tests).
    static void ResetRun();

private:
    static std::map<int, int> losses;
    static int skipped;
    static int retryScene;
    static int replayDay;
    static int replayEnd;
};
