// GameManager: the save state in the engine's settings store, and the run-wide FirstStart flag.
//
// Keys: "SceneNumber" (int, the last checkpoint), "PlayTime" (int, whole seconds) and "PIN" (an
// int array in its stored form, game_flow/int_array_codec.h, written by the cash machine for a later day).
// Absent keys read as 0 or as an empty list. Every member is static: there is one save per run.
#pragma once
#include <string>
#include <vector>

class GameManager {
public:
    GameManager() = delete;

    // True until the title screen starts a game in this run; set again by the end screen's restart.
    static bool FirstStart;

    // Stores the current scene number and the play time (GetPlayTime), flushes the store, logs
    // "GAME SAVED at N".
    static void Save();
    // Reads the checkpoint into SceneHandler_new::Instance->Checkpoint (0 without a save); the caller
    // creates the scene.
    static void Load();
    // Whether a checkpoint has been saved.
    static bool CheckSave();
    // Erases every stored key, but only when a save exists.
    static void Reset();
    // The stored play time plus this run's game time not yet stored, rounded to whole seconds: a
    // checkpoint stores the play time of when the run began (or of the save it continues) plus
    // the run's game time so far, each second once. An erasing Reset starts the count afresh.
    static int GetPlayTime();
    // Replaces "PIN" with _buttonOrder in the stored form; a store failure is swallowed.
    static void SaveList(const std::vector<int>& _buttonOrder);
    // The array under "PIN", or empty when it is absent or rejected (the reason goes to the log).
    static std::vector<int> LoadList();
};
