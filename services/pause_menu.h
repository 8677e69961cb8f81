// PauseMenu: the pause panel over the scene. Esc on the desktop or the phone's back key opens it, and
// so does coming back to the game after leaving it. While it is open the engine is paused (game time,
// sound, physics, routines and tweens stand still; the scene below is untouched); only the panel
// takes taps: Resume, Music volume, Sounds volume, Text speed, Reduce flashing, the assists (retry a
// lost chore, slower chores), Vibration, "Skip this chore" when the game flow offers it, and Quit. A
// tap outside the panel, or Esc again, resumes.
//
// Quit asks QuitToTitle (set by the game flow); when it declines (the title itself), the game ends.
// The skip row shows only while SkipOffered says so; choosing it closes the panel and calls SkipChore.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/instanced.h"

namespace eng {
class Font;
class Text;
class RectTransform;
}  // namespace eng

class PauseMenu : public eng::Instanced<PauseMenu> {
public:
    std::shared_ptr<eng::Font> Font;
    eng::Color PanelColor{1, 0.98f, 0.855f, 1};
    eng::Color TextColor{0.165f, 0.173f, 0.18f, 1};
    eng::Color DimColor{0.165f, 0.173f, 0.18f, 0.6f};
    float FontSize = 58;
    // The assists' rows, worded by the content.
    std::string RetryText = "Retry lost chores";
    std::string SlowerText = "Slower chores";
    std::string VibrationText = "Vibration";
    std::string SkipText = "Skip this chore";

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Font", &T::Font)("PanelColor", &T::PanelColor)("TextColor", &T::TextColor)("DimColor", &T::DimColor)(
            "FontSize", &T::FontSize, eng::Range{1, 500})("RetryText", &T::RetryText)("SlowerText", &T::SlowerText)(
            "VibrationText", &T::VibrationText)("SkipText", &T::SkipText);
    }

    // Leaves the scene for the title; false when there is no scene to leave (the title is on).
    std::function<bool()> QuitToTitle;
    // Whether the current chore may be skipped, and the skip itself (set by the game flow).
    std::function<bool()> SkipOffered;
    std::function<bool()> SkipChore;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const { return open; }

    // The rows, top to bottom.
    enum class Row { Resume, Music, Sounds, Speed, Flashing, Retry, Slower, Vibration, Skip, Quit, kCount };
    // What a tap on a row does (the tests use it to find what the panel shows).
    void Choose(Row r);
    std::string Label(Row r) const;
    // A row's rectangle in screen pixels, for taps; null for a row not shown now.
    eng::RectTransform* RowRect(Row r) const;
    // Whether the row is on the panel now (the skip row only while offered).
    bool Shown(Row r) const;

private:
    void Build();
    void Refresh();
    void Layout();
    void WhilePaused();

    eng::Ref<eng::Object> panel;
    eng::Ref<eng::RectTransform> box;
    eng::Ref<eng::RectTransform> edgeRect;
    std::vector<eng::Ref<eng::Text>> labels;
    std::vector<eng::Ref<eng::RectTransform>> rows;
    uint64_t pausedHook = 0;
    bool open = false;
};
