// PointerScript: the pointer on the monitor, moved by the desk mouse at one and a half times its
// travel and kept on the monitor. A click goes to what lies under its tip: a banner takes it, a
// dialog button takes it only while no banner is open, and empty monitor refuses it while
// banners are open.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"

class PointerScript : public eng::Component {
public:
    static constexpr float kGain = 1.5f;
    static constexpr float kRefusalPitch = 0.9f;

    std::shared_ptr<eng::AudioClip> ClickError;  // the refusal
    // The monitor's screen, where the tip may go (world, corners): the monitor art's, in content.
    eng::Vec2 AreaMin{-2.32f, 1.6f};
    eng::Vec2 AreaMax{2.01f, 4.8f};

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("ClickError", &T::ClickError)("AreaMin", &T::AreaMin)("AreaMax", &T::AreaMax);
    }

    // Moves by _mousePos (a displacement of the desk mouse) times the gain.
    void Move(eng::Vec2 _mousePos);
    // A click at the tip.
    void Click();
    // The refusal: its sound, and every open banner shakes.
    void ErrorClick();
};
