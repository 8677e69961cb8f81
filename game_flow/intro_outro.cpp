#include "game_flow/intro_outro.h"

#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game_flow/assists.h"
#include "game_flow/game_script.h"
#include "game_flow/scene_handler_new.h"
#include "services/bar_handler.h"
#include "services/black_screen.h"
#include "services/input_handler.h"
#include "services/noise_screen.h"
#include "services/options.h"
#include "services/text_handler.h"

ENG_REGISTER_COMPONENT(StandandardIntroOutro)

namespace {

constexpr float kSceneFade = 0.5f;     // black fade between scenes
constexpr float kGameOverFade = 1.0f;  // fades of a lost game going back to the title
constexpr float kNoiseHold = 0.25f;    // the noise stays this long into the next intro

void EnableCatcher() {
    if (InputHandler::Instance) InputHandler::Instance->Enable();
}
void DisableCatcher() {
    if (InputHandler::Instance) InputHandler::Instance->Disable();
}

// The text box's Hide, or nothing when there is no text box.
eng::Routine HideText() {
    if (TextHandler::Instance) co_await TextHandler::Instance->Hide();
}

}  // namespace

// The sequencer puts the box back before it makes a scene; this one moves it when it wants to.
void StandandardIntroOutro::Awake() {
    if (TextHandler::Instance) TextHandler::Instance->PlaceBox(TextBoxTop);
}

eng::Routine StandandardIntroOutro::Intro() {
    EnableCatcher();
    CurrentGame = GetComponent<GameScript>();
    if (SceneHandler_new::Instance) SceneNumber = SceneHandler_new::Instance->CurrentSceneNumber;
    currentText = &IntroText;
    // Again after a loss: the line that says what to do is enough.
    const bool again = Assists::TakeRetry(SceneNumber);
    if (again && !IntroText.empty()) {
        retryIntro = {IntroText.back()};
        currentText = &retryIntro;
    }
    textNumber = 0;

    bool textStarted = false;
    if (BlackScreen::Instance && BlackScreen::Instance->Active) {
        co_await BlackScreen::Instance->FadeOut(kSceneFade);
        if (AudioHandler::Instance) AudioHandler::Instance->PlayTheme();
        // The development key may already have ended the scene during the fade.
        if (!Ending()) StartRoutine(Write());
        textStarted = true;
    } else if (AudioHandler::Instance) {
        AudioHandler::Instance->PlayTheme();
    }
    if (NoiseScreen::Instance && NoiseScreen::Instance->Active) {
        bool startText = !textStarted;
        eng::tw::DelayedCall(object(), kNoiseHold, [this, startText] {
            if (NoiseScreen::Instance) NoiseScreen::Instance->DeActivate();
            if (startText && !Ending()) StartRoutine(Write());
        });
        textStarted = true;
    }
    // A scene started with no overlay at all (a test, a debug start) still gets its text.
    if (!textStarted) StartRoutine(Write());
}

eng::Routine StandandardIntroOutro::Write() {
    if (textNumber > 0) co_await HideText();
    const std::vector<std::string>& text = currentText ? *currentText : IntroText;
    const bool intro = IsIntro(&text);
    if (text.empty()) {
        StartRoutine(StartGame());
        co_return;
    }
    EnableCatcher();
    if (TextHandler::Instance)
        co_await TextHandler::Instance->WriteText(text[size_t(textNumber)], SpeechType, true);
    // The outro or a scene change overtook this line (the development key): its follow-up is void.
    if (leaving || currentText != &text || (outroRunning && intro)) co_return;
    if (size_t(textNumber) + 1 < text.size()) {
        textNumber += 1;
        InputHandler::Add(this, [this] { return Write(); });
        co_return;
    }
    if (intro) {
        InputHandler::Add(this, [this] { return StartGame(); });
    } else if (&text == &OutroWinText) {
        InputHandler::Add(this, [this] { return KeepGoing(); });
    } else if (&text == &OutroFailText) {
        const Options* options = Options::Of(engine());
        if (OkToFail) InputHandler::Add(this, [this] { return GoTo(); });
        else if (options && options->RetryLostChore()) InputHandler::Add(this, [this] { return Retry(); });
        else InputHandler::Add(this, [this] { return EndGame(); });
    } else if (&text == &Message) {
        InputHandler::Add(this, [this] { return ResumeAfterMessage(); });
    }
    textNumber = 0;
}

eng::Routine StandandardIntroOutro::StartGame() {
    if (leaving) co_return;
    const int outros = outroCount;
    DisableCatcher();
    co_await HideText();
    // An outro that began while the text closed (the development key) has ended this play already.
    if (leaving || outroCount != outros) co_return;
    outroRunning = false;
    if (CurrentGame) {
        CurrentGame->GameRunning = true;
        CurrentGame->StartGame();
    }
    co_await eng::NextFrame();
}

eng::Routine StandandardIntroOutro::Outro(bool _win, float _delay) {
    // One outro per play: a second request while one runs (a game ending itself while the skip
    // key already ended it) would type the lines twice and leave twice.
    if (Ending()) co_return;
    outroRunning = true;
    ++outroCount;
    lastWin = _win;
    if (!_win) {
        Assists::NoteLoss(SceneNumber);
        eng::Haptics::Hit("lost");
    }
    // Whatever the intro still had queued for the next click is void now.
    InputHandler::DropOwnedBy(this);
    if (!CurrentGame) CurrentGame = GetComponent<GameScript>();
    if (CurrentGame) CurrentGame->GameRunning = false;
    EnableCatcher();
    co_await eng::EndOfFrame();
    if (BarHandler::Instance) BarHandler::Instance->Stop();
    if (_delay > 0) co_await eng::WaitSeconds(_delay);
    // The result lines start from their first line even if the outro cut the intro short.
    textNumber = 0;
    if (!_win) {
        currentText = &OutroFailText;
        StartRoutine(Write());
    } else if (!OutroWinText.empty()) {
        currentText = &OutroWinText;
        StartRoutine(Write());
    } else {
        StartRoutine(KeepGoing());
    }
    co_await eng::NextFrame();
}

eng::Routine StandandardIntroOutro::KeepGoing() { return LeaveScene(false); }

eng::Routine StandandardIntroOutro::GoTo() { return LeaveScene(true); }

eng::Routine StandandardIntroOutro::LeaveScene(bool jump) {
    if (leaving) co_return;
    leaving = true;
    if (jump) DisableCatcher();
    AudioHandler* audio = AudioHandler::Instance;
    if (NoiseOutro) {
        if (audio) audio->StopFx();
        co_await HideText();
        if (NoiseScreen::Instance) NoiseScreen::Instance->Activate();
    } else {
        StartRoutine(HideText());
        // On this scene: if the scene goes before the fade ends, StopFx below restores the player.
        if (audio) StartRoutine(audio->FadeFXOut(kSceneFade));
        if (BlackScreen::Instance) co_await BlackScreen::Instance->FadeIn(kSceneFade);
        if (audio) audio->StopFx();
    }
    if (BarHandler::Instance) BarHandler::Instance->Hide();
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!seq) co_return;
    seq->DeactivateScenes();
    if (jump) {
        seq->ActivateScene(GoToScene);
    } else {
        SceneNumber += 1;
        seq->ActivateScene(SceneNumber);
    }
}

eng::Routine StandandardIntroOutro::EndGame() {
    if (leaving) co_return;
    leaving = true;
    if (AudioHandler* audio = AudioHandler::Instance) {
        // On the audio service itself: these fades must finish even though this scene goes.
        audio->StartRoutine(audio->FadeMusicOut(kGameOverFade));
        audio->StartRoutine(audio->FadeFXOut(kGameOverFade));
    }
    StartRoutine(HideText());
    if (BlackScreen::Instance) co_await BlackScreen::Instance->FadeIn(kGameOverFade);
    if (BarHandler::Instance) BarHandler::Instance->Hide();
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!seq) co_return;
    seq->DeactivateScenes();
    seq->ActivateScene(0);
}

eng::Routine StandandardIntroOutro::Retry() {
    if (leaving) co_return;
    leaving = true;
    DisableCatcher();
    AudioHandler* audio = AudioHandler::Instance;
    StartRoutine(HideText());
    if (audio) StartRoutine(audio->FadeFXOut(kSceneFade));
    if (BlackScreen::Instance) co_await BlackScreen::Instance->FadeIn(kSceneFade);
    if (audio) audio->StopFx();
    if (BarHandler::Instance) BarHandler::Instance->Hide();
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!seq) co_return;
    eng::Log("RETRY " + object()->name);
    Assists::RetryNext(SceneNumber);
    seq->DeactivateScenes();
    seq->ActivateScene(SceneNumber);
}

eng::Routine StandandardIntroOutro::WriteMessage(eng::Routine _callback) {
    callback = std::move(_callback);
    EnableCatcher();
    currentText = &Message;
    textNumber = 0;
    StartRoutine(Write());
    co_await eng::NextFrame();
}

eng::Routine StandandardIntroOutro::ResumeAfterMessage() {
    StartRoutine(HideText());
    DisableCatcher();
    if (callback.Valid()) StartRoutine(std::move(callback));
    callback = eng::Routine();
    co_await eng::NextFrame();
}

void StandandardIntroOutro::CheckSkipKey(SceneHandler_new& sequencer) {
    eng::Input* input = sequencer.engine().Module<eng::Input>();
    if (!input || !input->GetKeyDown(eng::Key::Space)) return;
    eng::Object* scene = sequencer.CurrentScene;
    if (!scene || scene->DestroyRequested()) return;
    auto* io = scene->GetComponent<StandandardIntroOutro>();
    if (!io || io->Ending()) return;
    // Run on the scene's own component, so that its steps stop with the scene.
    io->StartRoutine(io->Outro(true, 0));
}

namespace {
StandandardIntroOutro* SkippableScene(const SceneHandler_new& sequencer) {
    eng::Object* scene = sequencer.CurrentScene;
    if (!scene || scene->DestroyRequested() || !scene->GetComponent<GameScript>()) return nullptr;
    auto* io = scene->GetComponent<StandandardIntroOutro>();
    if (!io || io->Ending() || !Assists::SkipOffered(sequencer.CurrentSceneNumber)) return nullptr;
    return io;
}
}  // namespace

bool StandandardIntroOutro::SkipOffered(const SceneHandler_new& sequencer) { return SkippableScene(sequencer); }

bool StandandardIntroOutro::SkipChore(SceneHandler_new& sequencer) {
    StandandardIntroOutro* io = SkippableScene(sequencer);
    if (!io) return false;
    Assists::NoteSkip();
    eng::Log("CHORE SKIPPED: " + io->object()->name);
    io->StartRoutine(io->Outro(true, 0));
    return true;
}
