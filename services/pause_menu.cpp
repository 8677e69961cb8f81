/*
 * Builds the panel once, hidden, and from then on only shows, hides and relabels it. Update opens
 * it on Esc; while it is open, a hook in the engine's pointer phase reads Esc and taps instead and
 * passes a tapped row to Choose. Choose changes an option and refreshes the rows, or closes the
 * panel and then acts. Rows are indexed by the Row enum throughout, so the vectors of labels and
 * rectangles must keep its order.
 */
#include "services/pause_menu.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/rect_transform.h"
#include "engine/render/text.h"
#include "services/options.h"

ENG_REGISTER_COMPONENT(PauseMenu)

namespace {
constexpr float kRowHeight = 150;
constexpr float kPanelWidth = 880;
constexpr float kPanelPadding = 60;
constexpr float kEdge = 12;
constexpr float kVolumeStep = 0.25f;
// Follows the enum, so a row added before kCount is built and laid out by the loops; its text and
// action still need a case in Label and Choose.
constexpr int kRows = int(PauseMenu::Row::kCount);

eng::RectTransform* Rect(eng::Object* o, eng::Vec2 aMin, eng::Vec2 aMax, eng::Vec2 pos, eng::Vec2 size) {
    auto* r = o->AddComponent<eng::RectTransform>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

// One step down, from silence back to full.
float NextVolume(float v) {
    // Snaps to the nearest quarter before stepping down, so 0.9 goes to 0.75 and 0.6 to 0.25. From
    // 0 the step gives -0.25, which wraps to 1; the small tolerance keeps a rounding error near 0
    // from wrapping too early.
    float next = std::round(v / kVolumeStep) * kVolumeStep - kVolumeStep;
    return next < -0.01f ? 1.0f : std::max(next, 0.0f);
}

// Rounds instead of truncating, so a float just under a whole percent doesn't show one less.
std::string Percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

void PauseMenu::Awake() {
    Build();
    pausedHook = engine().AddHook(eng::Phase::Pointer, [this] { WhilePaused(); }, true);
}

// The hook's lambda holds this, so it must go before the component does. A menu destroyed while
// open also lets go of the pause, or the engine would stay paused with no panel to resume it.
void PauseMenu::OnDestroy() {
    if (pausedHook) engine().RemoveHook(pausedHook);
    if (open) engine().SetPaused(false);
}

void PauseMenu::Build() {
    eng::Object* root = engine().CreateObject("PausePanel", object());
    Rect(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<eng::Image>()->color = DimColor;
    // A thick dark edge around the card, as every drawing of the game has.
    eng::Object* edge = engine().CreateObject("Edge", root);
    // Edge and box start at zero size; Layout sets both, since the height depends on how many rows
    // are shown.
    edgeRect = Rect(edge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    edge->AddComponent<eng::Image>()->color = TextColor;
    eng::Object* b = engine().CreateObject("Box", root);
    box = Rect(b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    b->AddComponent<eng::Image>()->color = PanelColor;
    for (int i = 0; i < kRows; ++i) {
        eng::Object* row = engine().CreateObject("Row" + std::to_string(i), b);
        // Anchored to the middle of the box, so Layout counts each row's y from the box's centre.
        rows.push_back(Rect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth - 2 * kPanelPadding, kRowHeight}));
        auto* t = row->AddComponent<eng::Text>();
        t->font = Font;
        t->fontSize = FontSize;
        t->color = TextColor;
        t->alignment = eng::TextAlignment::MiddleCenter;
        labels.push_back(t);
    }
    panel = root;
    // Needs the edge, the box and all the rows in place, so it comes after the loop.
    Layout();
    root->SetActive(false);
}

// With no SkipOffered set, the skip row stays hidden.
bool PauseMenu::Shown(Row r) const { return r != Row::Skip || (SkipOffered && SkipOffered()); }

void PauseMenu::Layout() {
    int shown = 0;
    for (int i = 0; i < kRows; ++i) shown += Shown(Row(i)) ? 1 : 0;
    // Nine rows without Skip give 150 * 9 + 120 = 1470; the first row then sits at y 735 - 60 - 75
    // = 600 and the last at -600. With Skip the height is 1620.
    const float height = kRowHeight * float(shown) + 2 * kPanelPadding;
    if (eng::RectTransform* e = edgeRect) e->sizeDelta = {kPanelWidth + 2 * kEdge, height + 2 * kEdge};
    if (eng::RectTransform* b = box) b->sizeDelta = {kPanelWidth, height};
    // Counts shown rows only, so the rows below a hidden one move up and leave no gap.
    int at = 0;
    for (int i = 0; i < kRows && size_t(i) < rows.size(); ++i) {
        eng::RectTransform* r = rows[size_t(i)];
        if (!r) continue;
        const bool on = Shown(Row(i));
        r->object()->SetActive(on);
        if (!on) continue;
        r->anchoredPosition.y = height / 2 - kPanelPadding - kRowHeight * (float(at) + 0.5f);
        ++at;
    }
}

std::string PauseMenu::Label(Row r) const {
    // Without an options module the labels show the defaults: full volumes, normal speed,
    // vibration on and the other switches off.
    const Options* o = Options::Of(engine());
    switch (r) {
        case Row::Resume: return "Resume";
        case Row::Music: return "Music volume: " + Percent(o ? o->MusicVolume() : 1);
        case Row::Sounds: return "Sounds volume: " + Percent(o ? o->SoundsVolume() : 1);
        case Row::Speed:
            return std::string("Text speed: ") + Options::SpeedName(o ? o->Speed() : Options::TextSpeed::Normal);
        case Row::Flashing: return std::string("Reduce flashing: ") + (o && o->ReduceFlashing() ? "on" : "off");
        case Row::Retry: return RetryText + ": " + OnOff(o && o->RetryLostChore());
        case Row::Slower: return SlowerText + ": " + OnOff(o && o->SlowerChores());
        case Row::Vibration: return VibrationText + ": " + OnOff(!o || o->Vibration());
        case Row::Skip: return SkipText;
        case Row::Quit: return "Quit";
        default: return "";
    }
}

// A hidden row keeps its old rectangle, so it must give null here or a tap could still land on it.
eng::RectTransform* PauseMenu::RowRect(Row r) const {
    return size_t(r) < rows.size() && Shown(r) ? rows[size_t(r)].Get() : nullptr;
}

void PauseMenu::Refresh() {
    Layout();
    for (int i = 0; i < kRows && size_t(i) < labels.size(); ++i)
        if (eng::Text* t = labels[size_t(i)]) t->text = Label(Row(i));
}

void PauseMenu::Update() {
    auto* input = engine().Module<eng::Input>();
    if (input && input->GetKeyDown(eng::Key::Escape)) Open();
}

void PauseMenu::Open() {
    // Coming back to the app resumes the sound: open or not, it is held again.
    eng::Audio::Of(engine()).PauseAll();
    if (open) return;
    open = true;
    // Refreshed before the panel appears, because options and the skip offer may have changed
    // since it was last open.
    Refresh();
    if (panel) panel->SetActive(true);
    engine().SetPaused(true);
    eng::Log("PAUSED");
}

void PauseMenu::Close() {
    if (!open) return;
    open = false;
    if (panel) panel->SetActive(false);
    engine().SetPaused(false);
    eng::Audio::Of(engine()).ResumeAll();
    eng::Log("RESUMED");
}

// Without an options module the setting rows change nothing.
void PauseMenu::Choose(Row r) {
    Options* o = Options::Of(engine());
    switch (r) {
        case Row::Resume: Close(); return;
        case Row::Music:
            if (o) o->SetMusicVolume(NextVolume(o->MusicVolume()));
            break;
        case Row::Sounds:
            if (o) o->SetSoundsVolume(NextVolume(o->SoundsVolume()));
            break;
        case Row::Speed:
            // Cycles in enum order: Normal (1) to Fast (2), then (2 + 1) % 3 = 0, Slow.
            if (o) o->SetSpeed(Options::TextSpeed((int(o->Speed()) + 1) % 3));
            break;
        case Row::Flashing:
            if (o) o->SetReduceFlashing(!o->ReduceFlashing());
            break;
        case Row::Retry:
            if (o) o->SetRetryLostChore(!o->RetryLostChore());
            break;
        case Row::Slower:
            if (o) o->SetSlowerChores(!o->SlowerChores());
            break;
        case Row::Vibration:
            if (o) o->SetVibration(!o->Vibration());
            break;
        case Row::Skip:
            // Asked again at the moment of choosing, since Choose can be called directly for a row
            // that is not on the panel.
            if (!Shown(Row::Skip)) break;
            // Closed first, so the engine is no longer paused when the skip runs.
            Close();
            if (SkipChore) SkipChore();
            return;
        case Row::Quit: {
            // Also closed first: QuitToTitle starts with the pause lifted. If it is unset or
            // returns false, the engine is asked to quit.
            Close();
            if (!QuitToTitle || !QuitToTitle()) engine().RequestQuit();
            return;
        }
        default: break;
    }
    Refresh();
}

void PauseMenu::WhilePaused() {
    // The hook stays registered for the menu's whole life, so a closed panel must ignore input
    // here.
    if (!open) return;
    auto* input = engine().Module<eng::Input>();
    if (!input) return;
    if (input->GetKeyDown(eng::Key::Escape)) {
        Close();
        return;
    }
    if (!input->GetPointerButtonDown(eng::kPrimaryButton)) return;
    const eng::Vec2 p = input->PointerPosition();
    auto inside = [&](eng::RectTransform* r) {
        if (!r) return false;
        eng::Rect s = r->ScreenRect();
        return p.x >= s.x && p.x <= s.x + s.w && p.y >= s.y && p.y <= s.y + s.h;
    };
    // Measured against the box, not the edge around it: a tap on the dark border closes the panel,
    // while one on the padding inside does nothing.
    if (!inside(box)) {
        Close();
        return;
    }
    for (int i = 0; i < kRows; ++i)
        if (inside(RowRect(Row(i)))) {
            // One tap chooses one row: bounds include their borders, so a tap on a shared border
            // goes to the upper row. Returning at once matters too, as Choose may have laid the
            // rows out anew.
            Choose(Row(i));
            return;
        }
}
