// TextHandler: the game's one text box. Types lines letter by letter with a voice or typing blip,
// lets a click complete a line at once, shows short timed messages and types the credits. The box
// grows to fit the line before typing and shrinks away when hidden. All operations are timed
// sequences that the caller starts (usually on its own object) and waits for.
//
// Lines shown whole are remembered as read (in the options, under LineScope, which the game flow
// sets to the scene). A finger held on the box over a line read before completes it and, after a
// short beat, presses on to the next one; a line never read before is never passed this way.
#pragma once
#include <string>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"
#include "services/audio_handler.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class TextHandler : public eng::Instanced<TextHandler> {
public:
    eng::Ref<eng::RectTransform> BoxRect;  // content: the panel behind the text
    eng::Color TextColor{0, 0, 0, 0};
    float WriteSpeed = 0;  // seconds after each typed letter
    std::string LineScope;  // the scene the lines belong to, for the lines already read

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BoxRect", &T::BoxRect)("TextColor", &T::TextColor)("WriteSpeed", &T::WriteSpeed, eng::Range{0, 1});
    }

    void Awake() override;

    // Opens the box to fit the text the element holds now, then clears the text.
    eng::Routine ShowBox(float _time);
    // Closes the box.
    eng::Routine HideBox(float _time);
    // Opens the box and types _string; with _skippable a click completes it at once.
    eng::Routine WriteText(std::string _string, AudioHandler::SpeechType _speechType, bool _skippable);
    // After _delay, opens the box to fit _message, shows it whole in TextColor for _duration
    // seconds, then hides the box.
    eng::Routine WriteMessage(std::string _message, float _delay, float _duration);
    // Types a credits line in red, without the box, never skipped.
    eng::Routine WriteCredits(std::string _string);
    // Marks the line being typed for completion.
    eng::Routine Skip();
    // Fades the text out, closes the box and clears the text.
    eng::Routine Hide();
    // Fades a credits line out and clears it.
    eng::Routine HideCredits();

    // What the text element shows now (tests read it).
    std::string ShownText() const;
    // Whether a finger (the pointer) is held down on the open text box.
    bool HeldOnBox() const;

    // Puts the top of the box _fromTop canvas units below the top of the screen, for a scene whose
    // picture needs the usual place; 0 puts it back where the root has it.
    void PlaceBox(float _fromTop);
    // Where the top of the box is now, in canvas units below the top of the screen.
    float BoxTop() const;

private:
    void ResetText();
    // The one typing loop: a line in the box (opened to fit it first), or a credits line (no box,
    // red, the bug's voice, one letter each kCreditsLetter, never skipped). One UTF-8 character
    // at a time, until the line is all there or a newer use of the text element takes over.
    eng::Routine Type(std::string _string, AudioHandler::SpeechType _speechType, bool _skippable, bool _credits);
    // Presses on past a read line while the finger stays on the box, unless a newer use came.
    eng::Routine FastForward(int gen);

    eng::Text* myText = nullptr;  // on the same object
    eng::RectTransform* area = nullptr;  // the parent that places text and box together
    float homeTop = 0;                   // the root's place for it
    bool skip = false;            // the player asked to complete the current line

    // Bumped by every use of the text element; an older typing loop that sees a newer value stops,
    // so two uses never type into the one element at once.
    int generation = 0;
};
