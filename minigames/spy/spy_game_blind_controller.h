// SpyGame_blindController: the cord of the blinds. A tap swings them open or shut in 1/7 s; the
// cord takes no tap during the swing, and the game counts them open only once fully open.
#pragma once
#include "engine/content/fields.h"
#include "engine/core/component.h"

namespace eng {
class AudioSource;
class Collider2D;
}  // namespace eng
class SpyGame_blindHolder;

class SpyGame_blindController : public eng::Component {
public:
    eng::Ref<SpyGame_blindHolder> BlindHolder;
    float BlindOpenAmount = 0;
    eng::AudioSource* localAudioSource = nullptr;
    eng::Collider2D* myCollider = nullptr;

    static constexpr float kSwingSpeed = 7;  // of the whole swing, per second

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("BlindHolder", &T::BlindHolder);
    }
    void Reset();
    void OnPointerDown() override;
    eng::Routine Open();
    eng::Routine Close();
    void PlaySFX(float _pitch);

private:
    eng::Routine Swing(float _to);
    eng::RoutineHandle swing_;
};
