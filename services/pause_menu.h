// PauseMenu: the pause panel over the scene. Esc on the desktop or the phone's back key opens it, and
// so does coming back to the game after leaving it. While it is open the engine is paused (game time,
// sound, physics, routines and tweens stand still; the scene below is untouched); only the panel
// takes taps: Resume, Music volume, Sounds volume, Text speed, Reduce flashing and Quit. A tap outside
// the panel, or Esc again, resumes.
//
// Quit asks QuitToTitle (set by the game flow); when it declines (the title itself), the game ends.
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

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("Font", &T::Font)("PanelColor", &T::PanelColor)("TextColor", &T::TextColor)("DimColor", &T::DimColor)(
            "FontSize", &T::FontSize);
    }

    // Leaves the scene for the title; false when there is no scene to leave (the title is on).
    std::function<bool()> QuitToTitle;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const { return open; }

    // The rows, top to bottom.
    enum class Row { Resume, Music, Sounds, Speed, Flashing, Quit, kCount };
    // What a tap on a row does (the tests use it to find what the panel shows).
    void Choose(Row r);
    std::string Label(Row r) const;
    // A row's rectangle in screen pixels, for taps.
    eng::RectTransform* RowRect(Row r) const;

private:
    void Build();
    void Refresh();
    void WhilePaused();

    eng::Ref<eng::Object> panel;
    eng::Ref<eng::RectTransform> box;
    std::vector<eng::Ref<eng::Text>> labels;
    std::vector<eng::Ref<eng::RectTransform>> rows;
    uint64_t pausedHook = 0;
    bool open = false;
};
