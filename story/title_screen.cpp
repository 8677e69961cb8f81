/*
 * Runs the title from the roaches to the chosen scene. Awake turns the buttons' colliders off,
 * Start fills the screen with roaches, and MoveRoachesOut, started by a click or at once on a
 * later visit, clears them and fades the buttons in. The buttons then call the public routines:
 * two swap pages in and out, while StartGame and StartDay leave for another scene. Those last two
 * share the starting flag, so the first accepted press wins. Routines signal each other through
 * flags: tapped silences the hint, noteRead releases the content note.
 */
#include "story/title_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/text_mesh.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/assists.h"
#include "game_flow/game_manager.h"
#include "game_flow/scene_handler_new.h"
#include "services/black_screen.h"
#include "services/camera_handler.h"
#include "services/colors.h"
#include "services/input_handler.h"
#include "services/noise_screen.h"
#include "services/options.h"
#include "story/cockroach_script.h"

namespace {
constexpr float kBlackFade = 1.0f;
constexpr float kButtonFade = 0.75f;
constexpr float kNewgameDelay = 0.2f;
constexpr float kContinueDelay = 0.4f;
// The buttons come in one after another: with a fade of 0.75 s, Newgame is full at 0.95 s,
// Continue at 1.15 s and Days at 1.35 s.
constexpr float kDaysDelay = 0.6f;
constexpr float kCrawlFadeTime = 2.0f;
constexpr float kNoiseBeforeScene = 0.25f;
constexpr float kTapHintDelay = 4.0f;  // seconds of a first visit without a press
constexpr float kTapHintAlpha = 0.7f;
constexpr float kTapHintFade = 1.0f;
// Roaches start within these bounds, well inside the exit points at 4 and 6.
constexpr float kSpawnX = 2.5f, kSpawnY = 5.0f;

void SetBoxEnabled(eng::Object* o, bool on) {
    if (!o) return;
    if (auto* c = o->GetComponent<eng::BoxCollider2D>()) c->SetEnabled(on);
}
}  // namespace

void TitleScreen::Awake() {
    FindParts();
    // Before the first frame's presses are dispatched: the buttons take none until they fade in.
    SetBoxEnabled(newgameButton, false);
    SetBoxEnabled(continueButton, false);
    SetBoxEnabled(DaysButton, false);
}

// The parts are found by position, so the order of the children must not change; a missing child
// gives null.
void TitleScreen::FindParts() {
    eng::Object* o = object();
    myAudio = GetComponent<eng::AudioSource>();
    auto child = [o](size_t i) { return i < o->ChildCount() ? o->Child(i) : nullptr; };
    title = child(0);
    newgameButton = child(1);
    continueButton = child(2);
    confirmScreen = child(3);
}

void TitleScreen::Start() {
    // A second title that is not the registered Instance sets nothing up.
    if (Instance != this) return;
    if (BlackScreen::Instance) StartRoutine(BlackScreen::Instance->FadeOut(kBlackFade));
    if (CameraHandler::Instance) CameraHandler::Instance->SetBackgroundColor(Colors::Red);

    FindParts();
    eng::Object* o = object();
    if (Cockroach) {
        auto& rnd = engine().random;
        for (int i = 0; i < RoachAmount; ++i) {
            eng::Vec3 at(rnd.Range(-kSpawnX, kSpawnX), rnd.Range(-kSpawnY, kSpawnY), 0);
            eng::Object* roach = Cockroach->Instantiate(at, o);
            // Only roaches with a script are kept in the list, since the script is what moves them
            // and sends them off.
            if (auto* script = roach->GetComponent<CockroachScript>()) Roaches.push_back(script);
        }
    } else {
        eng::LogError("TitleScreen: no Cockroach template set");
    }
    for (CockroachScript* r : Roaches)
        if (r) r->MoveRandom();

    if (eng::SpriteRenderer* r = eng::SpriteOf(title)) r->SetAlpha(1);
    if (eng::SpriteRenderer* r = eng::SpriteOf(newgameButton)) r->SetAlpha(0);
    if (eng::SpriteRenderer* r = eng::SpriteOf(continueButton)) r->SetAlpha(0);
    if (eng::Object* days = DaysButton) {
        const Options* options = Options::Of(engine());
        // ShowButtons reads this active state later to decide whether Days fades in. The alpha of
        // 0 keeps it unseen until then.
        days->SetActive(options && options->FinishedOnce() && DayCount() > 0);
        if (eng::SpriteRenderer* r = eng::SpriteOf(days)) r->SetAlpha(0);
    }

    // StartGame and StartDay clear FirstStart, so a title reached again in the same run shows its
    // buttons without waiting for a click.
    if (!GameManager::FirstStart) {
        StartRoutine(MoveRoachesOut());
    } else if (InputHandler::Instance) {
        InputHandler::Instance->Enable();
        InputHandler::Add(this, [this] { return MoveRoachesOut(); });
        StartRoutine(HintTap());
    }
}

eng::Vec2 TitleScreen::RandomExitPoint() {
    auto& rnd = eng::engine().random;
    switch (rnd.Range(0, 4)) {
        case 0: return {rnd.Range(-4.0f, 4.0f), 6};
        case 1: return {4, rnd.Range(-6.0f, 6.0f)};
        case 2: return {rnd.Range(-4.0f, 4.0f), -6};
        // The left side is the default branch, so whatever number is drawn gives a point.
        default: return {-4, rnd.Range(-6.0f, 6.0f)};
    }
}

eng::Routine TitleScreen::HintTap() {
    if (eng::TextMesh* hint = TapHint) hint->SetAlpha(0);
    co_await eng::WaitSeconds(kTapHintDelay);
    // A tap during the wait means the hint is not needed. One that comes later is handled by
    // MoveRoachesOut, which stops the fade-in.
    if (tapped) co_return;
    if (eng::TextMesh* hint = TapHint) eng::tw::Alpha(hint, kTapHintAlpha, kTapHintFade);
}

// StartGame awaits this, so a new game holds here until the tap. It returns at once when the note
// was seen or there is no card.
eng::Routine TitleScreen::ShowContentNote() {
    Options* options = Options::Of(engine());
    eng::Object* card = ContentNote;
    if (!options || options->ContentNoteSeen() || !card) co_return;
    card->SetActive(true);
    // Cleared before the tap is registered, so an earlier tap cannot close this card.
    noteRead = false;
    if (InputHandler::Instance) InputHandler::Instance->Enable();
    InputHandler::Add(this, [this] { return ReadContentNote(); });
    while (!noteRead) co_await eng::NextFrame();
    // Marked only after the tap: a note that was never tapped away is shown again next time.
    options->SetContentNoteSeen();
    card->SetActive(false);
}

eng::Routine TitleScreen::ReadContentNote() {
    noteRead = true;
    // Off again at once, so further taps are not caught while the game starts.
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    co_await eng::NextFrame();
}

eng::Routine TitleScreen::MoveRoachesOut() {
    tapped = true;
    if (eng::TextMesh* hint = TapHint) {
        // Stops a fade-in still under way, which would otherwise pull the alpha up against the
        // fade to 0.
        eng::tw::KillAll(hint->object());
        eng::tw::Alpha(hint, 0, kTapHintFade);
    }
    for (CockroachScript* r : Roaches) {
        // Squashed roaches leave empty references in the list.
        if (!r) continue;
        r->SetEndPos(RandomExitPoint());
        r->MoveOutAndDie = true;
        r->SetColliderActive(false);
    }
    co_await eng::WaitSeconds(0.5);
    ShowButtons();
    StartRoutine(FadeBugsOut());
}

// The collider is set only when the fade is done, so a button takes no press while it is still
// coming in.
void TitleScreen::FadeButton(eng::Object* button, float alpha, float delay, bool enableCollider) {
    eng::tw::Alpha(eng::SpriteOf(button), alpha, kButtonFade)
        .SetEase(eng::tw::Ease::OutSine)
        .SetDelay(delay)
        .OnComplete([button, enableCollider] { SetBoxEnabled(button, enableCollider); });
}

void TitleScreen::ShowButtons() {
    // The click that covered the whole screen has done its work; from here on presses belong to
    // the buttons.
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    FadeButton(newgameButton, 1, kNewgameDelay, true);
    if (GameManager::CheckSave()) FadeButton(continueButton, 1, kContinueDelay, true);
    else FadeButton(continueButton, kInertAlpha, kContinueDelay, false);
    if (eng::Object* days = DaysButton; days && days->ActiveSelf()) FadeButton(days, 1, kDaysDelay, true);
}

eng::Routine TitleScreen::FadeBugsOut() {
    if (!myAudio) co_return;
    // The starting volume is kept because the step must stay constant: from 0.6 it falls by 0.3 a
    // second and reaches 0 after 2 s. Steps taken from the current volume would shrink with it and
    // never get there.
    const float start = myAudio->Volume;
    while (true) {
        myAudio->Volume -= start / kCrawlFadeTime * eng::DeltaTime();
        if (myAudio->Volume <= 0) {
            myAudio->Stop();
            co_return;
        }
        co_await eng::NextFrame();
    }
}

eng::Routine TitleScreen::StartGame(bool _continue) {
    // A second press during the noise would create a second scene beside the first.
    if (starting) co_return;
    // Set before the first wait, so presses are refused during the content note as well as the
    // noise.
    starting = true;
    if (!_continue) co_await ShowContentNote();
    GameManager::FirstStart = false;
    Roaches.clear();
    if (NoiseScreen::Instance) NoiseScreen::Instance->Activate();
    co_await eng::WaitSeconds(kNoiseBeforeScene);
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!seq) co_return;
    seq->DeactivateScenes();
    if (_continue) {
        // Load runs before Checkpoint is read for the scene to open.
        GameManager::Load();
        seq->ActivateScene(seq->Checkpoint);
    } else {
        // The old save is given up only here, after the note and the noise, and the reset is done
        // before scene 1 is created.
        GameManager::Reset();
        Assists::NewGame();
        seq->ActivateScene(1);
    }
    co_await eng::NextFrame();
}

// Switches the objects on or off but leaves alpha and colliders alone, so a faint Continue comes
// back as faint and inert as it was. Days also needs a first ending, or coming back from a page
// would reveal it too early.
void TitleScreen::ShowMainButtons(bool on) {
    if (newgameButton) newgameButton->SetActive(on);
    if (continueButton) continueButton->SetActive(on);
    const Options* options = Options::Of(engine());
    if (eng::Object* days = DaysButton) days->SetActive(on && options && options->FinishedOnce());
}

eng::Routine TitleScreen::ShowDaysPage() {
    ShowMainButtons(false);
    if (eng::Object* page = DaysPage) page->SetActive(true);
    // This wait also makes the function a coroutine; without any co_await it would have to return
    // a Routine itself. The other short routines here end the same way.
    co_await eng::NextFrame();
}

eng::Routine TitleScreen::HideDaysPage() {
    if (eng::Object* page = DaysPage) page->SetActive(false);
    ShowMainButtons(true);
    co_await eng::NextFrame();
}

eng::Routine TitleScreen::StartDay(int _day) {
    // This check keeps both indexes below in range. With seven entries, day 6 starts at entry 5
    // and ends at entry 6, while days 0 and 7 are ignored.
    if (starting || _day < 1 || _day > DayCount()) co_return;
    starting = true;
    GameManager::FirstStart = false;
    Roaches.clear();
    if (NoiseScreen::Instance) NoiseScreen::Instance->Activate();
    co_await eng::WaitSeconds(kNoiseBeforeScene);
    SceneHandler_new* seq = SceneHandler_new::Instance;
    if (!seq) co_return;
    seq->DeactivateScenes();
    // The replay is set up before the scene exists, so the scene starts with it in force.
    Assists::StartReplay(_day, DayStarts[size_t(_day)]);
    seq->ActivateScene(DayStarts[size_t(_day) - 1]);
    co_await eng::NextFrame();
}

eng::Routine TitleScreen::ShowConfirmScreen() {
    ShowMainButtons(false);
    if (confirmScreen) confirmScreen->SetActive(true);
    co_await eng::NextFrame();
}

eng::Routine TitleScreen::HideConfirmScreen() {
    ShowMainButtons(true);
    if (confirmScreen) confirmScreen->SetActive(false);
    co_await eng::NextFrame();
}

ENG_REGISTER_COMPONENT(TitleScreen)
