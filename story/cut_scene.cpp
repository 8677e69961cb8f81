/*
 * Plays a story scene and leads it to the outro. Reset starts what moves by itself, the frame loop
 * and the roaches, while StartGame picks from the content flags what to wait for: a click that
 * runs LightsOn, the end of a slide, or nothing. Each route ends in EndPlay(true), and Update
 * scrolls the background whichever is taken.
 */
#include "story/cut_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game_flow/autoplay_hooks.h"
#include "game_flow/intro_outro.h"
#include "story/cut_scene_frames.h"
#include "services/audio_handler.h"
#include "services/colors.h"
#include "services/input_handler.h"
#include "story/cockroach_script.h"

ENG_REGISTER_COMPONENT(CutScene)
// A cutscene ends by itself: the bot only taps its text on.
static const autoplay_hooks::Registrar<CutScene> kAutoplay({.winKey = false});

namespace {
constexpr float kSlideTime = 1.0f;     // a figure sliding into the middle
constexpr float kFanfareDelay = 0.25f;
constexpr float kLightsOutroDelay = 0.1f;
constexpr float kBoardScrollSpeed = 0.05f;  // texture widths per second
}  // namespace

void CutScene::Reset() {
    myRenderer = GetComponent<eng::SpriteRenderer>();
    if (Animated) StartRoutine(Animate());
    if (Roaches) {
        SpawnRoaches();
        MoveRoachesRandom();
    }
}

// A round that starts the next round is not recursion: a coroutine starts nothing until it is run.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
// Each round is a new routine started by the one before it, so the chain relies on PlayFramesOnce
// taking at least a frame.
eng::Routine CutScene::Animate() {
    co_await PlayFramesOnce(myRenderer, Sprites);
    // Loops for as long as the scene lives.
    StartRoutine(Animate());
    co_await eng::NextFrame();
}

void CutScene::SpawnRoaches() {
    if (!Cockroach) {
        if (RoachAmount > 0)
            eng::LogError("CutScene: scene " + object()->name + " spawns roaches but has no Cockroach template");
        return;
    }
    auto& rnd = engine().random;
    for (int i = 0; i < RoachAmount; ++i) {
        float x = rnd.Range(-2.5f, 2.5f);
        float y = rnd.Range(-5.0f, 5.0f);
        ActiveRoaches.push_back(Cockroach->Instantiate(eng::Vec3(x, y, 0), object()));
    }
}

void CutScene::MoveRoachesRandom() {
    // Roaches can destroy themselves while the list still refers to them, so dead entries are
    // dropped before the walk.
    eng::DropDead(ActiveRoaches);
    for (eng::Object* roach : ActiveRoaches)
        if (auto* script = roach ? roach->GetComponent<CockroachScript>() : nullptr) script->MoveRandom();
}

void CutScene::StartGame() {
    eng::Object* self = object();
    if (Roaches) {
        if (InputHandler::Instance) InputHandler::Instance->Enable();
        // Without a slide flag, StartGame calls no EndPlay for a roach scene; the click that runs
        // LightsOn is what ends it.
        InputHandler::Set(this, [this] { return LightsOn(); });
    }
    if (MoveColleagueIn) {
        eng::tw::Move(self, eng::Vec3(0, 0, self->Position().z), kSlideTime).OnComplete([this] {
            EndPlay(true);
        });
    }
    if (MoveGlassesIn) {
        if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Fanfare, 1, kFanfareDelay);
        eng::tw::Move(self, eng::Vec3(0, 0, self->Position().z), kSlideTime).OnComplete([this] {
            EndPlay(true);
        });
    } else if (!Roaches && !MoveColleagueIn) {
        // Reached only with all three flags off, when there is no click or slide to wait for.
        EndPlay(true);
    }
}

eng::Routine CutScene::LightsOn() {
    if (AudioHandler::Instance) AudioHandler::Instance->PlayFx(Shock, 1, 0);
    EndPlay(true, kLightsOutroDelay);
    if (eng::Camera* cam = eng::Camera::Main()) cam->backgroundColor = Colors::Green;
    co_await eng::NextFrame();
}

eng::Routine CutScene::MoveRoachesOut() {
    eng::DropDead(ActiveRoaches);
    for (eng::Object* roach : ActiveRoaches) {
        auto* script = roach ? roach->GetComponent<CockroachScript>() : nullptr;
        if (!script) continue;
        // Only the exit and the flag are set here; the roach's own walk acts on them.
        script->endPos = GetRandomPos();
        script->MoveOutAndDie = true;
    }
    // A fixed second, not a check that the roaches are gone: slow ones may still be running when
    // the caller goes on.
    co_await eng::WaitSeconds(1);
}

eng::Vec2 CutScene::GetRandomPos() {
    auto& rnd = engine().random;
    // Cases 0 to 2 are top, right and bottom, and default takes any other value as left. Drawing 1
    // and then 2.5 gives (4, 2.5).
    switch (rnd.Range(0, 4)) {
        case 0:
            return {rnd.Range(-4.0f, 4.0f), 6};
        case 1:
            return {4, rnd.Range(-6.0f, 6.0f)};
        case 2:
            return {rnd.Range(-4.0f, 4.0f), -6};
        default:
            return {-4, rnd.Range(-6.0f, 6.0f)};
    }
}

void CutScene::Update() {
    if (!Board || !Background) return;
    eng::Material& m = Background->material();
    // Scaled by frame time, the offset grows by 0.5 in 10 seconds at any frame rate, so one
    // texture width takes 20.
    m.mainTextureOffset = {m.mainTextureOffset.x + eng::DeltaTime() * kBoardScrollSpeed, 0};
}
