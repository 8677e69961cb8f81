/*
 * Types lines letter by letter into one text element, inside a box that grows to fit them and
 * shrinks away afterwards. Lines, credits, messages and hides all share that element, so each
 * takes a new generation number when it starts on it; the typing and message routines compare
 * theirs after a wait and stop if a newer one has taken over. A tap sets skip, which finishes the
 * line at once, and holding the box speeds through lines already read.
 */
#include "services/text_handler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/rect_transform.h"
#include "engine/render/render_tweens.h"
#include "engine/render/text.h"
#include "engine/tween/tweens.h"
#include "services/colors.h"
#include "services/input_handler.h"
#include "services/options.h"

ENG_REGISTER_COMPONENT(TextHandler)

namespace {

constexpr float kBoxMargin = 10;
constexpr float kOpenTime = 0.2f;
constexpr float kCloseTime = 0.2f;
constexpr float kTextFade = 0.1f;
constexpr float kCreditsLetter = 0.05f;
constexpr float kFastForwardBeat = 0.15f;  // a read line stays this long under a held finger

// Length in bytes of the UTF-8 sequence that starts with c (1 for a stray continuation byte).
size_t Utf8Length(unsigned char c) {
    // The lead byte gives the length: 0xC3 starts a two-byte letter, 0xE2 a three-byte one. Never
    // returning 0 keeps the typing loop moving.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TextHandler::Awake() {
    myText = GetComponent<eng::Text>();
    if (!myText) eng::LogError("TextHandler: object " + object()->name + " has no Text");
    if (object()->Parent()) area = object()->Parent()->GetComponent<eng::RectTransform>();
    // The anchored y is negative below the anchor, so the sign is turned to give a distance from
    // the top: y -120 is stored as 120.
    if (area) homeTop = -area->anchoredPosition.y;
}

// Zero or less puts the area back at the place it had in Awake.
void TextHandler::PlaceBox(float _fromTop) {
    if (area) area->anchoredPosition.y = -(_fromTop > 0 ? _fromTop : homeTop);
}

float TextHandler::BoxTop() const { return area ? -area->anchoredPosition.y : 0; }

std::string TextHandler::ShownText() const { return myText ? myText->text : std::string(); }

bool TextHandler::HeldOnBox() const {
    auto* input = engine().Module<eng::Input>();
    eng::RectTransform* box = BoxRect;
    if (!input || !box || !input->GetPointerButton(eng::kPrimaryButton)) return false;
    const eng::Rect r = box->ScreenRect();
    const eng::Vec2 p = input->PointerPosition();
    // A box with no width or height can't be held, so a closed one doesn't count even if the
    // pointer is on its position.
    return r.w > 0 && r.h > 0 && p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

void TextHandler::ResetText() {
    if (!myText) return;
    myText->text.clear();
    // Hide and HideCredits fade the text to 0; without this the next line would be typed
    // invisibly.
    myText->SetAlpha(1);
}

namespace {
eng::Image* BoxImage(eng::RectTransform* box) { return box ? box->GetComponent<eng::Image>() : nullptr; }
}  // namespace

eng::Routine TextHandler::ShowBox(float _time) {
    // Measured before ResetText empties the element, so the caller must put the full text in
    // first.
    float height = myText ? myText->PreferredHeight() : 0;
    ResetText();
    if (eng::RectTransform* box = BoxRect) {
        // Half the text's height down: a text 100 high puts the box at y -50 and opens it to 110.
        box->anchoredPosition.y = -0.5f * height;
        if (eng::Image* img = BoxImage(box)) img->SetAlpha(1);
        eng::tw::SizeDelta(box, {0, height + kBoxMargin}, _time).SetEase(eng::tw::Ease::OutSine);
    }
    co_await eng::WaitSeconds(_time);
    co_await eng::NextFrame();
}

eng::Routine TextHandler::HideBox(float _time) {
    if (eng::RectTransform* box = BoxRect) {
        eng::tw::SizeDelta(box, {0, 0}, _time).SetEase(eng::tw::Ease::InSine);
        // The image turns transparent only once the box has shrunk; ShowBox makes it opaque again.
        eng::tw::DelayedCall(object(), _time, [box] {
            if (eng::Image* img = BoxImage(box)) img->SetAlpha(0);
        });
    }
    co_await eng::WaitSeconds(_time);
    co_await eng::NextFrame();
}

eng::Routine TextHandler::Hide() {
    // Raised before the fade, so a line still being typed stops at its next check instead of
    // adding letters to a closing box.
    ++generation;
    eng::tw::Alpha(myText, 0, kTextFade);
    co_await HideBox(kCloseTime);
    ResetText();
    co_await eng::NextFrame();
}

eng::Routine TextHandler::WriteText(std::string _string, AudioHandler::SpeechType _speechType, bool _skippable) {
    return Type(std::move(_string), _speechType, _skippable, false);
}

// Credits are red, voiced and can't be skipped, and they open no box.
eng::Routine TextHandler::WriteCredits(std::string _string) {
    return Type(std::move(_string), AudioHandler::SpeechType::BUG, false, true);
}

// The string is taken by value because the routine outlives the call and needs its own copy across
// the waits.
eng::Routine TextHandler::Type(std::string _string, AudioHandler::SpeechType _speechType, bool _skippable,
                               bool _credits) {
    int gen = ++generation;
    skip = false;
    if (!myText) co_return;
    myText->color = _credits ? Colors::Red : TextColor;
    myText->alignment = eng::TextAlignment::UpperCenter;
    // Credits skip this block and with it the clearing, so their letters are added after any text
    // the element still holds.
    if (!_credits) {
        myText->text = _string;  // ShowBox fits the box to it, then clears it
        co_await ShowBox(kOpenTime);
        if (gen != generation) co_return;
    }
    // Added only once the box is open, so a tap during the opening doesn't skip the line.
    if (_skippable) InputHandler::Add(this, [this] { return Skip(); });
    // A line that begins with a quotation mark is speech and gets the speaker's sound; other lines
    // get the plain text sound.
    bool voiced = _credits || (!_string.empty() && _string[0] == '"');
    Options* options = Options::Of(engine());
    const float letterDelayFactor = options ? options->TextDelayFactor() : 1.0f;
    // Copied, so the line is looked up and later marked under the same scope even if LineScope
    // changes while it is typed.
    const std::string scope = LineScope;
    // Settled before typing starts: a line met for the first time can't be hurried by holding,
    // only by a tap.
    const bool read = _skippable && !_credits && options && options->LineSeen(scope, _string);
    for (size_t i = 0; i < _string.size();) {
        // One letter at a time, never half of a multi-byte character.
        size_t n = std::min(Utf8Length((unsigned char)_string[i]), _string.size() - i);
        myText->text.append(_string, i, n);
        i += n;
        if (read && HeldOnBox()) skip = true;
        // Appends the rest in the same frame, with no sound and no wait.
        if (_skippable && skip) continue;
        if (AudioHandler* audio = AudioHandler::Instance) {
            if (voiced) audio->PlaySpeech(_speechType);
            else audio->PlayText();
        }
        // Lines keep their pace while slowed play runs beneath them.
        co_await eng::WaitSeconds((_credits ? kCreditsLetter : WriteSpeed) * letterDelayFactor * engine().TimeScale());
        // A newer line or a Hide took the text element over.
        if (gen != generation) co_return;
    }
    // Reached only when the whole line is out; a line cut off by a newer one is not remembered as
    // read.
    if (!_credits && options) options->MarkLineSeen(scope, _string);
    // Started without being awaited, so this routine can end while the beat runs.
    if (read) StartRoutine(FastForward(gen));
    co_await eng::NextFrame();
}

eng::Routine TextHandler::FastForward(int gen) {
    const double until = engine().Time() + kFastForwardBeat;
    while (engine().Time() < until) {
        co_await eng::NextFrame();
        // Lifting the finger or starting another line calls the advance off.
        if (gen != generation || !HeldOnBox()) co_return;
    }
    // As a tap would: whatever waits for the next click (the next line, the play) goes on.
    InputHandler* catcher = InputHandler::Instance;
    if (catcher && catcher->IsEnabled()) catcher->OnPointerDown();
}

eng::Routine TextHandler::Skip() {
    skip = true;
    co_await eng::NextFrame();
}

eng::Routine TextHandler::WriteMessage(std::string _message, float _delay, float _duration) {
    // The generation is taken after the delay, so a line already running goes on undisturbed until
    // the message is due.
    co_await eng::WaitSeconds(_delay);
    int gen = ++generation;
    if (InputHandler::Instance) InputHandler::Instance->Enable();
    // The box is fitted to the message itself, and the message is set in the box's own colour:
    // whatever the element held before (a credits line in red, nothing after a Hide) says nothing
    // about it.
    if (myText) {
        // Set here for ShowBox to measure; ShowBox clears it, which is why it is set again once
        // the box is open.
        myText->text = _message;
        myText->color = TextColor;
        myText->alignment = eng::TextAlignment::UpperCenter;
    }
    co_await ShowBox(kOpenTime);
    if (gen != generation) co_return;
    if (myText) myText->text = _message;
    co_await eng::WaitSeconds(_duration);
    if (gen != generation) co_return;
    if (InputHandler::Instance) InputHandler::Instance->Disable();
    co_await Hide();
}

// Stops credits still being typed, then fades and clears them; with no box to close, only the fade
// is waited for.
eng::Routine TextHandler::HideCredits() {
    ++generation;
    eng::tw::Alpha(myText, 0, kTextFade);
    co_await eng::WaitSeconds(kTextFade);
    ResetText();
    co_await eng::NextFrame();
}
