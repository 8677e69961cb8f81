// Two tiny components for the engine demo scene (tests/data/demo): a tap that logs and a pulse.
#include <string>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"

namespace app {

// Logs "DEMO TAP <Message>" when its collider takes a press.
class DemoTapLogger : public eng::Component {
public:
    std::string Message;
    template <class T>
    static void DeclareFields(eng::Fields<T>& f) { f("Message", &T::Message); }
    void OnPointerDown() override { eng::Log("DEMO TAP " + Message); }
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
