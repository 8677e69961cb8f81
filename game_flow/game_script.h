// GameScript: the base of every scene controller (mini-games, cutscenes, final scene, end screen).
//
// The content sets the scene's camera colour, bar, time limit and checkpoint flag. When the scene's
// root object first runs, the base start-up saves at a checkpoint, prepares the bar and the camera,
// calls Reset and starts the intro of the StandandardIntroOutro on the same object. Play begins in
// StartGame (after the intro lines) and ends with EndPlay(win, delay). Per-frame logic and pointer
// handlers do nothing while GameRunning is false.
#pragma once
#include "engine/content/fields.h"
#include "services/bar_handler.h"

class StandandardIntroOutro;

class GameScript : public eng::Component {
public:
    StandandardIntroOutro* IntroOutro = nullptr;  // found at start-up
    eng::Color BackgroundColor{0, 0, 0, 0};
    bool Bar = false;
    BarHandler::Behavior BarBehavior = BarHandler::Behavior::Decrease;
    BarHandler::BorderColor BarBorder = BarHandler::BorderColor::Black;
    BarHandler::FillColor BarFill = BarHandler::FillColor::Black;
    float BarYpos = 0;
    float GameTime = 0;
    bool GameRunning = false;  // set by the intro/outro sequencer
    bool Checkpoint = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BackgroundColor", &T::BackgroundColor)("Bar", &T::Bar)("BarBehavior", &T::BarBehavior)(
            "BarBorder", &T::BarBorder)("BarFill", &T::BarFill)("BarYpos", &T::BarYpos)("GameTime", &T::GameTime, eng::Range{1, 3600})(
            "Checkpoint", &T::Checkpoint);
    }

    // The base start-up; subclasses use Awake for their own creation step and Reset for the rest.
    void Start() final;

    // Puts the scene in its initial state; the base only logs "N = BASE_RESET".
    virtual void Reset();
    // Play begins: logs "N = STARTGAME" and starts the countdown of a Decrease bar over GameTime.
    // Subclasses that use the countdown call this first.
    virtual void StartGame();
    // Whether this scene's countdown bar has run out: the one time-out test of every chore.
    bool BarRanOut() const;
    // One unit of score from the game's parts; the base logs "RECIEVESCORE".
    virtual void RecieveScore();

    // The one way to end play: won or lost, with the result lines after _delay seconds. Only the
    // first call of a play counts; later calls, and calls while no play runs, do nothing. Returns
    // whether this call ended play.
    bool EndPlay(bool _win, float _delay = 0);

    // Name of the current scene object (the sequencer's), for the progress log lines.
    static std::string SceneName();
};
