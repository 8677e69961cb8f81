/*
 * Teaches a PIN one key longer at each stage, or asks for a stored one from memory. Reset lists
 * the keys and prepares ButtonOrder; StartGame then either plays the sequence or switches the keys
 * on at once. Each key pressed comes back through CorrectButtonPress or IncorrectButtonPress.
 * SequenceNumber is the index of the current stage's last key and SequenceLength that of the whole
 * PIN, so a SequenceLength of 3 means four keys.
 */
#include "minigames/cashmachine/cashmachine_game.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "game_flow/game_manager.h"
#include "game_flow/intro_outro.h"
#include "minigames/cashmachine/cashmachine_button.h"
#include "minigames/cashmachine/cashmachine_screen.h"
#include "services/bar_handler.h"

namespace {
constexpr float kBeforeDemo = 1.0f;
constexpr float kBetweenKeys = 0.5f;
constexpr float kBeforeRetry = 0.5f;
}  // namespace

void CashmachineGame::Reset() {
    Buttons.clear();
    ButtonOrder.clear();
    if (Screen) Screen->Reset();
    SequenceNumber = 0;
    PositionInSequence = 0;
    if (object()->ChildCount() > 1) {
        eng::Object* pad = object()->Child(1);
        // Has to be filled before the PIN is checked or drawn, as both use the number of keys as
        // their limit.
        for (size_t i = 0; i < pad->ChildCount(); ++i) Buttons.push_back(pad->Child(i));
    }
    DeactivateButtons();
    remembering = false;
    if (RememberPin) {
        std::vector<int> stored = GameManager::LoadList();
        if (StoredPinUsable(stored)) {
            ButtonOrder = std::move(stored);
            remembering = true;
            return;
        }
        eng::Log("CashmachineGame: no stored PIN of " + std::to_string(SequenceLength + 1) +
                  " keys to remember; teaching a new one");
        // Teaching takes longer than any bar meant for typing from memory: this play is untimed.
        Bar = false;
        if (BarHandler::Instance) BarHandler::Instance->Hide();
    }
    AddRandomValueToSequence();
}

bool CashmachineGame::StoredPinUsable(const std::vector<int>& pin) const {
    // A negative length is refused first, before the cast to size_t could turn it into a huge
    // number. A longer stored PIN passes; its extra keys are neither checked nor asked for.
    if (SequenceLength < 0 || pin.size() < size_t(SequenceLength) + 1) return false;
    for (int i = 0; i <= SequenceLength; ++i)
        if (pin[size_t(i)] < 0 || pin[size_t(i)] >= int(Buttons.size())) return false;
    return true;
}

void CashmachineGame::StartGame() {
    GameScript::StartGame();
    if (remembering) ActivateButtons();
    else StartRoutine(ShowNextInSequence());
}

void CashmachineGame::Update() {
    // Calls EndPlay directly, so the keys stay enabled after a timeout and OnPointerDown has to
    // check GameRunning itself.
    if (GameRunning && BarRanOut() && IntroOutro)
        EndPlay(false);
}

void CashmachineGame::AddRandomValueToSequence() {
    if (Buttons.empty()) return;
    // Each draw is independent, so the same key can come twice running.
    ButtonOrder.push_back(engine().random.Range(0, int(Buttons.size())));
}

eng::Routine CashmachineGame::ShowNextInSequence() {
    DeactivateButtons();
    PositionInSequence = 0;
    co_await eng::WaitSeconds(kBeforeDemo);
    if (Screen) co_await Screen->HideAllPins();
    for (int i = 0; i <= SequenceNumber && i < int(ButtonOrder.size()); ++i) {
        int key = ButtonOrder[size_t(i)];
        eng::Object* pressed = key >= 0 && key < int(Buttons.size()) ? Buttons[size_t(key)].Get() : nullptr;
        auto* button = pressed ? pressed->GetComponent<Cashmachine_button>() : nullptr;
        if (Screen) Screen->ShowPin(i);
        // Awaiting the flash lets the key come back up before the pause, so a repeated key shows
        // as two separate flashes.
        if (button) co_await button->Flash();
        co_await eng::WaitSeconds(kBetweenKeys);
    }
    if (Screen) co_await Screen->HideAllPins();
    // Only now can the player answer; the colliders were off throughout the demonstration, which
    // Flash does not need.
    ActivateButtons();
    co_await eng::NextFrame();
}

void CashmachineGame::SetButtonsEnabled(bool on) {
    for (eng::Object* b : Buttons)
        if (auto* c = b ? b->GetComponent<eng::Collider2D>() : nullptr) c->SetEnabled(on);
}

void CashmachineGame::ActivateButtons() { SetButtonsEnabled(true); }

void CashmachineGame::DeactivateButtons() { SetButtonsEnabled(false); }

void CashmachineGame::CorrectButtonPress() {
    if (Screen) Screen->ShowPin(PositionInSequence);
    // When teaching with SequenceNumber 1, the first correct key moves the position to 1 and the
    // second ends the stage.
    if (PositionInSequence == SequenceNumber) {
        if (PositionInSequence == SequenceLength) {
            EndGame(true);
            GameManager::SaveList(ButtonOrder);
            return;
        }
        ++SequenceNumber;
        if (remembering) {
            // From memory both counters rise together, so every correct key lands in this branch
            // until the position reaches SequenceLength. When teaching, ShowNextInSequence sets
            // the position back to 0 instead.
            ++PositionInSequence;
        } else {
            AddRandomValueToSequence();
            StartRoutine(ShowNextInSequence());
        }
    } else if (PositionInSequence < SequenceNumber) {
        ++PositionInSequence;
    }
}

void CashmachineGame::IncorrectButtonPress() {
    if (Screen) {
        Screen->ShowPin(PositionInSequence);
        Screen->Blink();
    }
    EndGame(false);
}

void CashmachineGame::EndGame(bool _win) {
    DeactivateButtons();
    EndPlay(_win);
}

eng::Routine CashmachineGame::Retry() {
    DeactivateButtons();
    SequenceNumber = 0;
    PositionInSequence = 0;
    co_await eng::WaitSeconds(kBeforeRetry);
    StartRoutine(ShowNextInSequence());
    co_await eng::NextFrame();
}

ENG_REGISTER_COMPONENT(CashmachineGame)
