/*
 * Fades two small notes in and out through the alpha of a CanvasGroup. SavedMark runs one timed
 * sequence per call to Show, while SensorHint checks in Update how recently a sensor was read and
 * fades when the answer changes. Both kill their object's running tweens first, so an old fade
 * can't work against the new one.
 */
#include "services/corner_note.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/render_tweens.h"
#include "engine/render/text.h"
#include "engine/tween/tweens.h"

ENG_REGISTER_COMPONENT(SavedMark)
ENG_REGISTER_COMPONENT(SensorHint)

namespace {
// A sensor read within this many frames counts as "the scene reads it".
constexpr int64_t kRecentFrames = 30;
constexpr float kNoteAlpha = 0.9f;
}  // namespace

void SavedMark::Awake() {
    group = GetComponent<eng::CanvasGroup>();
    if (group) group->SetAlpha(0);
}

void SavedMark::Show() {
    eng::CanvasGroup* g = group;
    if (!g) return;
    eng::tw::KillAll(object());
    eng::tw::Alpha(g, kNoteAlpha, FadeTime);
    // With the default times the fade-out starts at 1.8 seconds and ends at 2.1.
    eng::tw::Alpha(g, 0, FadeTime).SetDelay(FadeTime + ShowTime);
}

bool SavedMark::Showing() const { return group && group->Alpha() > 0; }

void SensorHint::Awake() {
    group = GetComponent<eng::CanvasGroup>();
    label = object()->GetComponentInChildren<eng::Text>(true);
    if (group) group->SetAlpha(0);
}

void SensorHint::Update() {
    auto* input = engine().Module<eng::Input>();
    eng::CanvasGroup* g = group;
    if (!label || !g || !input) return;
    const int64_t now = engine().FrameCount();
    std::string say;
    if (input->SensorsEmulated()) {
        const bool touch = input->TouchStandIns();
        // Turning wins when both sensors were read lately. Negative frame numbers are ruled out
        // first: -1 at frame 10 would otherwise pass as a read 11 frames ago.
        if (input->LastGyroRead() >= 0 && now - input->LastGyroRead() <= kRecentFrames) say = touch ? TouchTurnText : TurnText;
        else if (input->LastTiltRead() >= 0 && now - input->LastTiltRead() <= kRecentFrames) say = touch ? TouchTiltText : TiltText;
    }
    const bool show = !say.empty();
    // The old words stay in the label on hiding, so they remain readable during the fade-out.
    if (show) label->text = say;
    if (show == visible) return;
    visible = show;
    eng::tw::KillAll(object());
    eng::tw::Alpha(g, show ? kNoteAlpha : 0.0f, FadeTime);
}

std::string SensorHint::Shown() const { return visible && label ? label->text : std::string(); }
