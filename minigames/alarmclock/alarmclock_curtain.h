// Alarmclock_curtain: the roller blind. A press rolls it up; it falls back down until it has been
// opened OpensNeeded times, and then stays up. It can be caught again while it falls.
#pragma once
#include <memory>

#include "engine/content/fields.h"
#include "engine/audio/audio_clip.h"

namespace eng {
class Collider2D;
}  // namespace eng

class Alarmclock_curtain : public eng::Component {
public:
    // World y of the rolled-up blind, tucked into its box above the screen.
    static constexpr float kRolledUpY = 5.84375f;

    std::shared_ptr<eng::AudioClip> CurtainRoll;
    int Opens = 0;
    bool Done = false;
    eng::Collider2D* myCollider = nullptr;
    eng::Vec2 startPos;
    eng::Vec2 endPos;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("CurtainRoll", &T::CurtainRoll);
    }

    // Remembers where the blind hangs (down) and clears the count; it does not move it.
    void Reset();
    // Rolls up (collider off); at the top it decides whether to fall back.
    void GoUp();
    // Falls back, pressable on the way, or stays up for good when opened enough.
    void GoDown();

    void OnPointerDown() override;
};
