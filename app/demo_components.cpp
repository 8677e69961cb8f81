// Two tiny components for the engine demo scene (tests/data/demo): a tap that logs and a pulse.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"

namespace app {

// Logs "DEMO TAP <Message>" when its collider takes a press, with a burst and a sound if given.
class DemoTapLogger : public eng::Component {
public:
    std::string Message;
    eng::ParticleSystem* Burst = nullptr;
    eng::AudioSource* Sound = nullptr;
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) { f("Message", &T::Message)("Burst", &T::Burst)("Sound", &T::Sound); }
    void OnPointerDown() override {
        eng::Log("DEMO TAP " + Message);
        if (Burst) Burst->Emit(24);
        if (Sound) Sound->Play();
    }
};
ENG_REGISTER_COMPONENT(DemoTapLogger)

// Breathes: scales its object up and back for ever.
class DemoPulse : public eng::Component {
public:
    float Scale = 1.2f;
    float Period = 1.0f;
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) { f("Scale", &T::Scale)("Period", &T::Period); }
    void Start() override {
        eng::tw::Scale(object(), Scale, Period * 0.5f).SetEase(eng::tw::Ease::InOutSine).SetLoops(-1, eng::tw::LoopType::Yoyo);
    }
};
ENG_REGISTER_COMPONENT(DemoPulse)

}  // namespace app
