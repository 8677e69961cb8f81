#include "app/autoplay.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game_flow/game_script.h"
#include "game_flow/scene_handler_new.h"
#include "services/input_handler.h"

namespace {

// Time the game gets to react to one action before the bot looks again.
constexpr double kTapPause = 0.1;
constexpr int kBotFinger = 7;  // a finger of its own, apart from a player's

}  // namespace

Autoplay::Autoplay(eng::Engine& e) : engine(e) {
    input = e.Module<eng::Input>();
    if (!input) {
        e.LogError("autoplay: the engine has no input module");
        return;
    }
    input->AddFeeder([this] { Feed(); });
}

void AttachAutoplay(eng::Engine& engine) {
    if (!engine.Module<Autoplay>()) engine.AddModule<Autoplay>();
}

void Autoplay::Tap(eng::Vec3 world, double pause) {
    input->FeedTap(kBotFinger, engine.screen.WorldToScreen({world.x, world.y}));
    nextActionTime = engine.Time() + pause;
}

void Autoplay::PressSpace() {
    input->FeedKeyDown(eng::Key::Space);
    input->FeedKeyUp(eng::Key::Space);
    nextActionTime = engine.Time() + kTapPause;
}

void Autoplay::Feed() {
    if (engine.Time() < nextActionTime) return;
    InputHandler* catcher = InputHandler::Instance;
    if (catcher && catcher->IsEnabled() && !InputHandler::Click.empty()) {
        Tap(catcher->object()->Position(), kTapPause);
        return;
    }
    SceneHandler_new* seq = SceneHandler_new::Instance;
    eng::Object* scene = seq ? seq->CurrentScene : nullptr;
    if (!scene || scene->DestroyRequested()) return;
    for (auto& c : scene->Components()) {
        const AutoplayHook* hook = autoplay_hooks::Find(*c);
        if (hook && hook->turn) {
            hook->turn(*c, *this);
            return;
        }
    }
    auto* game = scene->GetComponent<GameScript>();
    if (!game) return;
    bool running = game->GameRunning;
    bool startedNow = running && (game != lastGame || !lastRunning);
    lastGame = game;
    lastRunning = running;
    if (!startedNow) return;
    const AutoplayHook* hook = autoplay_hooks::Find(*game);
    if (hook && !hook->winKey) return;
    PressSpace();
}
