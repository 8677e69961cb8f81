// The headless backend: no window, no sound device, fixed steps as fast as the machine goes.
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;
constexpr float kWorldUnitsHigh = 10.0f;

// Headless runs (tests, CI, screenshots): every frame is exactly kHeadlessFrameDelta, input comes
// only from scripts and tests, and the renderer draws into a 540 x 960 software surface only when
// the app asks for a picture.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Engine& engine) : engine_(engine) {}

    bool Open(std::string& error) override {
        if (!engine_.Module<Input>()) engine_.AddModule<Input>();
        Renderer* r = engine_.Module<Renderer>();
        if (!r) r = &engine_.AddModule<Renderer>();
        if (!r->UseSoftwareTarget(kHeadlessWidth, kHeadlessHeight)) {
            error = "cannot make the headless drawing surface: " + r->LastError();
            return false;
        }
        r->SetDrawEveryFrame(false);
        r->SetPixelDensity(kHeadlessHeight / kWorldUnitsHigh);
        if (!engine_.Module<Audio>()) engine_.AddModule<Audio>(false, "headless run");
        if (!engine_.Module<Haptics>()) engine_.AddModule<Haptics>();  // pulses only logged
        return true;
    }

    bool PollEvents() override { return !engine_.QuitRequested(); }
    float FrameDelta() override { return kHeadlessFrameDelta; }
    void Present() override {}

private:
    Engine& engine_;
};

}  // namespace

std::unique_ptr<Platform> Platform::CreateHeadless(Engine& engine) {
    return std::make_unique<HeadlessPlatform>(engine);
}

}  // namespace eng
