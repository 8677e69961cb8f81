// StandandardIntroOutro: the intro and outro lines around every scene, and the scene change after.
//
// It sits on the scene's root object beside the GameScript. The intro clears the overlay, picks the
// music and types the intro lines, one per click on the screen-wide catcher; then play begins. The
// outro types the win or fail lines and leaves: to the next scene, to GoToScene, or back to the title.
// Every operation is a timed sequence that its caller starts (usually on this component).
#pragma once
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "services/audio_handler.h"

class GameScript;
class SceneHandler_new;

class StandandardIntroOutro : public eng::Component {
public:
    GameScript* CurrentGame = nullptr;  // found when the intro starts
    std::vector<std::string> IntroText;
    std::vector<std::string> OutroWinText;
    std::vector<std::string> OutroFailText;
    std::vector<std::string> Message;
    AudioHandler::SpeechType SpeechType = AudioHandler::SpeechType::CALM;
    int SceneNumber = 0;  // taken from the sequencer when the intro starts
    int GoToScene = 0;
    bool NoiseOutro = false;
    bool OkToFail = false;
    // Where this scene wants the text box's top, in canvas units below the screen's top, when the
    // usual place would hide what its lines name (0: the usual place).
    float TextBoxTop = 0;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("IntroText", &T::IntroText)("OutroWinText", &T::OutroWinText)("OutroFailText", &T::OutroFailText)(
            "Message", &T::Message)("SpeechType", &T::SpeechType)("SceneNumber", &T::SceneNumber, eng::Range{0, 999})(
            "GoToScene", &T::GoToScene, eng::Range{0, 999})("NoiseOutro", &T::NoiseOutro)("OkToFail", &T::OkToFail)("TextBoxTop", &T::TextBoxTop);
    }

    // Places the text box where the scene wants it, before anything is typed into it.
    void Awake() override;

    // Clears the overlay, starts the music, then types the intro lines.
    eng::Routine Intro();
    // Types the current line and queues what the next click does.
    eng::Routine Write();
    // Closes the text box and hands over to the game.
    eng::Routine StartGame();
    // Ends play as won or lost; after _delay seconds the result lines follow.
    eng::Routine Outro(bool _win, float _delay);
    // Leaves for scene SceneNumber + 1.
    eng::Routine KeepGoing();
    // Leaves for scene GoToScene.
    eng::Routine GoTo();
    // Game over: back to the title screen (scene 0).
    eng::Routine EndGame();
    // A lost chore with RetryLostChore on: the same scene again, in place, its intro one line.
    eng::Routine Retry();
    // Shows the Message lines during play, then starts _callback on this component.
    eng::Routine WriteMessage(eng::Routine _callback);
    // The click after the last message line.
    eng::Routine ResumeAfterMessage();

    // Whether the scene is past its play: an outro has begun or the scene is being left.
    bool Ending() const { return outroRunning || leaving; }
    // The result of the last outro begun in this scene (false before any).
    bool LastOutroWon() const { return lastWin; }

    // The development skip key, run every frame by the sequencer: space wins the current scene.
    static void CheckSkipKey(SceneHandler_new& sequencer);
    // The pause panel's "Skip this chore": ends the current play as a win would. False when the
    // scene offers no skip (fewer than two losses this run, or already ending).
    static bool SkipOffered(const SceneHandler_new& sequencer);
    static bool SkipChore(SceneHandler_new& sequencer);

private:
    eng::Routine LeaveScene(bool jump);

    // Whether t is this scene's intro (the whole one, or the one line of a retry).
    bool IsIntro(const std::vector<std::string>* t) const { return t == &IntroText || t == &retryIntro; }

    eng::Routine callback;
    std::vector<std::string> retryIntro;  // the intro's last line, after a loss in place
    const std::vector<std::string>* currentText = nullptr;
    int textNumber = 0;
    bool outroRunning = false;  // between Outro and the next StartGame
    int outroCount = 0;         // outros begun in this scene
    bool lastWin = false;
    bool leaving = false;       // a scene change has begun; later requests are ignored
};
