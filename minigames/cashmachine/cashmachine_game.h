// CashmachineGame: withdrawing cash with a PIN. Teaching: the machine plays a sequence one key longer
// at each stage and the player repeats it; the full sequence (SequenceLength + 1 keys) becomes the
// PIN and is stored under "PIN". Remembering (RememberPin): nothing is shown and the player types the
// stored PIN. One wrong key fails at once; so does the end of the bar's time, if the scene has one.
//
// A remembering scene that finds no stored PIN it could accept (absent, corrupt, shorter than
// SequenceLength + 1, or naming a key that is not there) teaches a fresh one instead, without a
// time limit: the player is never asked for keys nobody showed, and the day can still be won.
#pragma once
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "game_flow/game_script.h"

class Cashmachine_screen;

class CashmachineGame : public eng::Instanced<CashmachineGame, GameScript> {
public:
    // The keys: children of this object's second child, in order. Weak, and never thinned: their
    // places are the PIN's digits.
    std::vector<eng::Ref<eng::Object>> Buttons;
    std::vector<int> ButtonOrder;       // the sequence, as indices into Buttons
    eng::Ref<Cashmachine_screen> Screen;
    int SequenceLength = 0;  // index of the last entry: the PIN has SequenceLength + 1 keys
    int SequenceNumber = 0;  // index of the last entry of the current stage
    int PositionInSequence = 0;
    bool RememberPin = false;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        GameScript::DeclareFields(f);
        f("Screen", &T::Screen)("SequenceLength", &T::SequenceLength, eng::Range{1, 12})("RememberPin", &T::RememberPin);
    }
    void Update() override;
    // Finds the keys, switches them off, and loads the PIN or draws the first key of a new one.
    void Reset() override;
    // Remembering: keys on at once. Teaching: the first demonstration.
    void StartGame() override;

    // Whether this play asks for the stored PIN (false when it fell back to teaching).
    bool Remembering() const { return remembering; }

    void AddRandomValueToSequence();
    // The machine plays the current stage, then hands the keys to the player.
    eng::Routine ShowNextInSequence();
    void ActivateButtons();
    void DeactivateButtons();
    void CorrectButtonPress();
    void IncorrectButtonPress();
    void EndGame(bool _win);
    // Starts over from a one-key stage (for content that offers a second try).
    eng::Routine Retry();

private:
    bool StoredPinUsable(const std::vector<int>& pin) const;
    void SetButtonsEnabled(bool on);
    bool remembering = false;
};
