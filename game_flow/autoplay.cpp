/*
 * Feeds touches and keys to the input module from a callback that the constructor registers there.
 * Each call of Feed tries the click catcher first, then the title's buttons, then the start of a
 * play, and stops at the first that applies. An action sets nextActionTime, and calls before that
 * time return at once. lastGame and lastRunning carry the last look over to the next, so that a
 * start of play shows as a change.
 */
#include "game_flow/autoplay.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "game_flow/game_script.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "services/input_handler.h"
#include "story/cut_scene.h"
#include "story/cut_scene_tv.h"
#include "story/end_screen.h"

namespace {

// Time the game gets to react to one action before the bot looks again.
constexpr double kTapPause = 0.1;
constexpr double kButtonPause = 0.5;
constexpr int kBotFinger = 7;  // a finger of its own, apart from a player's

// A title button that a press would reach: active, with an enabled collider.
eng::Object* PressableButton(eng::Object* scene, const char* name) {
    // Depth first with a stack of its own; an inactive object is dropped together with everything
    // below it.
    std::vector<eng::Object*> stack{scene};
    while (!stack.empty()) {
        eng::Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        // The first active object of this name settles the search: without an enabled collider the
        // answer is null, even if a namesake is still on the stack.
        if (o->name == name) {
            auto* col = o->GetComponent<eng::Collider2D>();
            return col && col->enabled() ? o : nullptr;
        }
        for (auto& c : o->Children()) stack.push_back(c.get());
    }
    return nullptr;
}

bool IsTitle(eng::Object* scene) {
    for (auto& c : scene->Components())
        if (c->TypeName() == "TitleScreen") return true;
    return false;
}

}  // namespace

Autoplay::Autoplay(eng::Engine& e) : engine(e) {
    input = e.Module<eng::Input>();
    // With no input module no feeder is registered, so TapWorld and PressSpace, which use input
    // unchecked, are not reached.
    if (!input) {
        e.LogError("autoplay: the engine has no input module");
        return;
    }
    input->AddFeeder([this] { Feed(); });
}

void AttachAutoplay(eng::Engine& engine) {
    if (!engine.Module<Autoplay>()) engine.AddModule<Autoplay>();
}

void Autoplay::TapWorld(float x, float y) {
    input->FeedTap(kBotFinger, engine.screen.WorldToScreen({x, y}));
    ++actions;
}

void Autoplay::PressSpace() {
    input->FeedKeyDown(eng::Key::Space);
    input->FeedKeyUp(eng::Key::Space);
    ++actions;
}

bool Autoplay::PlayTitle(eng::Object* scene) {
    // "Yes" comes before "Newgame": once "Newgame" has brought it up, the next turn answers it
    // instead of pressing "Newgame" again.
    for (const char* name : {"Continue", "Yes", "Newgame"}) {
        if (eng::Object* b = PressableButton(scene, name)) {
            eng::Vec3 p = b->Position();
            TapWorld(p.x, p.y);
            nextActionTime = engine.Time() + kButtonPause;
            return true;
        }
    }
    return false;
}

void Autoplay::Feed() {
    if (engine.Time() < nextActionTime) return;
    InputHandler* catcher = InputHandler::Instance;
    if (catcher && catcher->IsEnabled() && !InputHandler::Click.empty()) {
        eng::Vec3 p = catcher->object()->Position();
        TapWorld(p.x, p.y);
        nextActionTime = engine.Time() + kTapPause;
        return;
    }
    SceneHandler_new* seq = SceneHandler_new::Instance;
    eng::Object* scene = seq ? seq->CurrentScene : nullptr;
    if (!scene || scene->DestroyRequested()) return;
    if (IsTitle(scene)) {
        PlayTitle(scene);
        return;
    }
    auto* game = scene->GetComponent<GameScript>();
    if (!game) return;
    bool running = game->GameRunning;
    // Looks of false, true, true give one start, at the second; a replay in the same scene (true,
    // false, true) gives another. lastGame is only compared, so it may outlive its scene.
    bool startedNow = running && (game != lastGame || !lastRunning);
    lastGame = game;
    lastRunning = running;
    if (!startedNow) return;
    // The end screen has nothing to win: space there would leave past the end of the list.
    if (dynamic_cast<CutScene*>(game) || dynamic_cast<CutScene_TV*>(game) || dynamic_cast<EndScreen*>(game)) return;
    PressSpace();
    nextActionTime = engine.Time() + kTapPause;
}
