#include "services/pause_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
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
    float next = std::round(v / kVolumeStep) * kVolumeStep - kVolumeStep;
    return next < -0.01f ? 1.0f : std::max(next, 0.0f);
}

std::string Percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
}  // namespace

std::string PauseMenu::PlayingLanguage() const {
    auto* content = engine().Module<eng::Content>();
    return content ? content->Language() : "en";
}

std::string PauseMenu::ChosenLanguage() const {
    const Options* o = Options::Of(engine());
    std::string chosen = o ? o->Language() : "";
    return chosen.empty() ? PlayingLanguage() : chosen;
}

void PauseMenu::Awake() {
    Build();
    pausedHook = engine().AddHook(eng::Phase::Pointer, [this] { WhilePaused(); }, true);
}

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
    edgeRect = Rect(edge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    edge->AddComponent<eng::Image>()->color = TextColor;
    eng::Object* b = engine().CreateObject("Box", root);
    box = Rect(b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    b->AddComponent<eng::Image>()->color = PanelColor;
    for (int i = 0; i < kRows; ++i) {
        eng::Object* row = engine().CreateObject("Row" + std::to_string(i), b);
        rows.push_back(Rect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth - 2 * kPanelPadding, kRowHeight}));
        auto* t = row->AddComponent<eng::Text>();
        t->font = Font;
        t->fontSize = FontSize;
        t->color = TextColor;
        t->alignment = eng::TextAlignment::MiddleCenter;
        labels.push_back(t);
    }
    panel = root;
    Layout();
    root->SetActive(false);
}

bool PauseMenu::Shown(Row r) const {
    if (r == Row::Language) return Languages.size() > 1;
    return r != Row::Skip || (SkipOffered && SkipOffered());
}

void PauseMenu::Layout() {
    int shown = 0;
    for (int i = 0; i < kRows; ++i) shown += Shown(Row(i)) ? 1 : 0;
    const float height = kRowHeight * float(shown) + 2 * kPanelPadding;
    if (eng::RectTransform* e = edgeRect) e->sizeDelta = {kPanelWidth + 2 * kEdge, height + 2 * kEdge};
    if (eng::RectTransform* b = box) b->sizeDelta = {kPanelWidth, height};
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
    const Options* o = Options::Of(engine());
    auto with = [](const std::string& line, const std::string& value) { return eng::FillIn(line, "value", value); };
    auto onOff = [&](const std::string& line, bool on) { return with(line, on ? OnText : OffText); };
    switch (r) {
        case Row::Resume: return ResumeText;
        case Row::Music: return with(MusicText, Percent(o ? o->MusicVolume() : 1));
        case Row::Sounds: return with(SoundsText, Percent(o ? o->SoundsVolume() : 1));
        case Row::Speed: {
            const size_t s = size_t(o ? o->Speed() : Options::TextSpeed::Normal);
            return with(SpeedText, s < SpeedNames.size() ? SpeedNames[s] : Options::SpeedName(Options::TextSpeed(s)));
        }
        case Row::Flashing: return onOff(FlashingText, o && o->ReduceFlashing());
        case Row::Retry: return onOff(RetryText, o && o->RetryLostChore());
        case Row::Slower: return onOff(SlowerText, o && o->SlowerChores());
        case Row::Vibration: return onOff(VibrationText, !o || o->Vibration());
        case Row::Language: {
            const std::string chosen = ChosenLanguage();
            auto at = std::find(Languages.begin(), Languages.end(), chosen);
            const size_t i = size_t(at - Languages.begin());
            std::string name = i < LanguageNames.size() ? LanguageNames[i] : chosen;
            if (chosen != PlayingLanguage()) name = with(LanguageLaterText, name);
            return with(LanguageText, name);
        }
        case Row::Skip: return SkipText;
        case Row::Quit: return QuitText;
        default: return "";
    }
}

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
        case Row::Language: {
            if (!o || Languages.empty()) break;
            auto at = std::find(Languages.begin(), Languages.end(), ChosenLanguage());
            const size_t next = at == Languages.end() ? 0 : size_t(at - Languages.begin() + 1) % Languages.size();
            o->SetLanguage(Languages[next]);
            break;
        }
        case Row::Skip:
            if (!Shown(Row::Skip)) break;
            Close();
            if (SkipChore) SkipChore();
            return;
        case Row::Quit: {
            Close();
            if (!QuitToTitle || !QuitToTitle()) engine().RequestQuit();
            return;
        }
        default: break;
    }
    Refresh();
}

void PauseMenu::WhilePaused() {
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
    if (!inside(box)) {
        Close();
        return;
    }
    for (int i = 0; i < kRows; ++i)
        if (inside(RowRect(Row(i)))) {
            Choose(Row(i));
            return;
        }
}
