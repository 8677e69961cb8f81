#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game_flow/game_script.h"
#include "game_flow/intro_outro.h"
#include "game_flow/scene_handler_new.h"
#include "services/input_handler.h"

namespace {

// Time the game gets to react to one action before the bot looks again.
constexpr double kTapPause = 0.1;
// Between a tap's down and up there is a frame; a tap is a move of its own this long at least.
constexpr double kTapLength = 0.05;
constexpr int kBotFinger = 7;  // a finger of its own, apart from a player's
// A person sees something happen and answers this much later.
constexpr double kReactionMin = 0.15;
constexpr double kReactionMax = 0.3;

eng::Vec2 Lerp(eng::Vec2 a, eng::Vec2 b, double t) { return a + (b - a) * float(t); }
eng::Vec3 Lerp(eng::Vec3 a, eng::Vec3 b, double t) {
    float f = float(t);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

}  // namespace

Autoplay::Autoplay(eng::Engine& e, AutoplayMode m) : engine(e), mode(m), random(e.config().seed ^ 0x5eedb07ULL) {
    input = e.Module<eng::Input>();
    if (!input) {
        e.LogError("autoplay: the engine has no input module");
        return;
    }
    input->AddFeeder([this] { Feed(); });
}

void AttachAutoplay(eng::Engine& engine, AutoplayMode mode) {
    if (mode == AutoplayMode::Off || engine.Module<Autoplay>()) return;
    engine.AddModule<Autoplay>(mode);
}

// --- the moves ---

void Autoplay::Queue(Step s) {
    if (inTurn && !turnReacted) {
        turnReacted = true;
        queue.push_back({Step::Kind::Wait, Random(kReactionMin, kReactionMax), {}});
    }
    if (s.kind == Step::Kind::Down) queuedFingerDown = true;
    if (s.kind == Step::Kind::Up) queuedFingerDown = false;
    queue.push_back(s);
}

void Autoplay::Tap(eng::Vec3 world, double pause) {
    if (mode == AutoplayMode::Skip) {
        input->FeedTap(kBotFinger, engine.screen.WorldToScreen(world.xy()));
        nextActionTime = engine.Time() + pause;
        return;
    }
    Queue({Step::Kind::Tap, std::max(pause, kTapLength), world});
}
void Autoplay::Down(eng::Vec2 world) { Queue({Step::Kind::Down, 0, world}); }
void Autoplay::MoveTo(eng::Vec2 world, double seconds) { Queue({Step::Kind::Move, seconds, world}); }
void Autoplay::Up() { Queue({Step::Kind::Up, 0, {}}); }
void Autoplay::Tilt(eng::Vec3 a, double seconds) { Queue({Step::Kind::Tilt, seconds, a}); }
void Autoplay::Rotate(eng::Vec3 rate, double seconds) { Queue({Step::Kind::Rotate, seconds, rate}); }
void Autoplay::Wait(double seconds) { Queue({Step::Kind::Wait, seconds, {}}); }

double Autoplay::Random(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
std::string Autoplay::Recall(const std::string& key) const {
    auto it = notes.find(key);
    return it == notes.end() ? std::string() : it->second;
}

double Autoplay::Now() const { return engine.Time(); }
// The bot looks in this frame's input phase, at what the last frame drew.
double Autoplay::SeenAt() const { return engine.Time() - engine.DeltaTime(); }

void Autoplay::FeedTouch(Step::Kind kind, eng::Vec2 world) {
    eng::Vec2 screen = engine.screen.WorldToScreen(world);
    switch (kind) {
        case Step::Kind::Tap: input->FeedTap(kBotFinger, screen); break;
        case Step::Kind::Down: input->FeedTouchDown(kBotFinger, screen); break;
        case Step::Kind::Move: input->FeedTouchMove(kBotFinger, screen); break;
        default: input->FeedTouchUp(kBotFinger, screen); break;
    }
    finger = world;
    lastTouchFrame = engine.FrameCount();
}

// Starts step s; false when it must wait for the next frame (one touch event per frame).
bool Autoplay::Begin(Step& s) {
    bool touchFree = lastTouchFrame != engine.FrameCount();
    switch (s.kind) {
        case Step::Kind::Tap:
        case Step::Kind::Down:
        case Step::Kind::Up:
            if (!touchFree) return false;
            if (s.kind == Step::Kind::Up && !fingerDown) break;
            FeedTouch(s.kind, s.kind == Step::Kind::Up ? finger : s.to.xy());
            fingerDown = s.kind == Step::Kind::Down;
            break;
        case Step::Kind::Move: moveFrom = finger; break;
        case Step::Kind::Tilt: tiltFrom = acceleration; break;
        case Step::Kind::Rotate:
            input->SetGyroRotationRate(s.to);
            rotating = true;
            break;
        case Step::Kind::Wait: break;
    }
    return true;
}

// Carries step s on to fraction t of its length; false while it is not finished.
bool Autoplay::Progress(Step& s, double t) {
    switch (s.kind) {
        case Step::Kind::Move:
            if (!fingerDown) return true;
            if (lastTouchFrame == engine.FrameCount()) return false;
            FeedTouch(s.kind, Lerp(moveFrom, s.to.xy(), t));
            break;
        case Step::Kind::Tilt:
            acceleration = Lerp(tiltFrom, s.to, t);
            input->SetAcceleration(acceleration);
            break;
        case Step::Kind::Rotate:
            if (t >= 1) {
                input->SetGyroRotationRate({0, 0, 0});
                rotating = false;
            }
            break;
        default: break;
    }
    return t >= 1;
}

// Carries out the moves that are due; true while some are left. The legs of a finger's path run on
// the path's own timeline: a leg begins when the one before was meant to end, and a frame that
// falls past a leg's end shows where the next leg has got to. So a path keeps its pace and shape
// whatever the frames' lengths (a window's vary): a finger going round with a pedal does not fall
// behind by part of a frame per leg.
bool Autoplay::RunQueue() {
    double now = engine.Time();
    while (!queue.empty()) {
        Step& s = queue.front();
        if (stepStart < 0) {
            if (!Begin(s)) return true;
            stepStart = s.kind == Step::Kind::Move && legEnd >= 0 && legEnd < now ? legEnd : now;
        }
        double t = s.seconds > 0 ? std::min(1.0, (now - stepStart) / s.seconds) : 1.0;
        bool nextLeg = queue.size() > 1 && queue[1].kind == Step::Kind::Move;
        if (s.kind == Step::Kind::Move && t >= 1 && nextLeg && fingerDown) {
            finger = s.to.xy();  // passed on the way: the next leg shows where the finger is now
        } else if (!Progress(s, t)) {
            return true;
        }
        legEnd = s.kind == Step::Kind::Move ? stepStart + s.seconds : -1;
        queue.pop_front();
        stepStart = -1;
    }
    legEnd = -1;
    return false;
}

// Lifts the finger and lays the phone flat: what a player does when play is over.
void Autoplay::LayDown() {
    queue.clear();
    stepStart = legEnd = -1;
    if (fingerDown) {
        input->FeedTouchUp(kBotFinger, engine.screen.WorldToScreen(finger));
        lastTouchFrame = engine.FrameCount();
    }
    fingerDown = queuedFingerDown = false;
    if (!(acceleration.x == kFlat.x && acceleration.y == kFlat.y && acceleration.z == kFlat.z)) {
        acceleration = kFlat;
        input->SetAcceleration(kFlat);
    }
    if (rotating) input->SetGyroRotationRate({0, 0, 0});
    rotating = false;
}

void Autoplay::PressSpace() {
    input->FeedKeyDown(eng::Key::Space);
    input->FeedKeyUp(eng::Key::Space);
    nextActionTime = engine.Time() + kTapPause;
}

// --- following play ---

void Autoplay::FollowPlay(GameScript* current) {
    if (!game.Is(current)) {
        if (running) LayDown();
        game = current;
        bot.reset();
        running = false;
        winKeyPressed = false;
    }
    bool now = current && current->GameRunning;
    if (now == running) return;
    running = now;
    if (now) {
        playStart = engine.Time();
        playName = GameScript::SceneName();
        if (mode != AutoplayMode::Skip && !bot) bot = autoplay_hooks::MakeBot(*current);
        return;
    }
    LayDown();
    // Cutscenes and the end screen run "play" while they show themselves: no chore to report.
    if (const AutoplayHook* hook = autoplay_hooks::Find(*current); hook && !hook->winKey) return;
    // Play ends through the outro, which records the result; a scene left mid-play has none.
    bool won = current->IntroOutro && current->IntroOutro->LastOutroWon();
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: %s %s in %.1f s", playName.c_str(), won ? "won" : "lost",
                  engine.Time() - playStart);
    engine.Log(line);
}

void Autoplay::Feed() {
    SceneHandler_new* seq = SceneHandler_new::Instance;
    eng::Object* scene = seq ? seq->CurrentScene : nullptr;
    if (scene && scene->DestroyRequested()) scene = nullptr;
    FollowPlay(scene ? scene->GetComponent<GameScript>() : nullptr);
    if (mode == AutoplayMode::Skip) {
        FeedSkip();
        return;
    }
    if (RunQueue()) return;
    InputHandler* catcher = InputHandler::Instance;
    if (catcher && catcher->IsEnabled() && !InputHandler::Click.empty()) {
        if (fingerDown) Up();
        else Tap(catcher->object()->Position(), kTapPause);
        return;
    }
    if (!scene) return;
    inTurn = true;
    turnReacted = false;
    for (auto& c : scene->Components()) {
        if (const AutoplayHook* hook = autoplay_hooks::Find(*c); hook && hook->turn) {
            hook->turn(*c, *this);
            inTurn = false;
            return;
        }
    }
    inTurn = false;
    GameScript* g = game;
    if (!g || !running) return;
    if (bot) {
        inTurn = true;
        turnReacted = false;
        bot->Turn(*g, *this);
        inTurn = false;
        return;
    }
    const AutoplayHook* hook = autoplay_hooks::Find(*g);
    if (winKeyPressed || (hook && !hook->winKey)) return;
    winKeyPressed = true;
    engine.Log("autoplay: " + playName + " has no bot; the win key ends its play");
    PressSpace();
}

// The space-key bot: taps for text, the win key once per play.
void Autoplay::FeedSkip() {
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
    auto* g = scene->GetComponent<GameScript>();
    if (!g) return;
    bool isRunning = g->GameRunning;
    bool startedNow = isRunning && (g != lastGame || !lastRunning);
    lastGame = g;
    lastRunning = isRunning;
    if (!startedNow) return;
    const AutoplayHook* hook = autoplay_hooks::Find(*g);
    if (hook && !hook->winKey) return;
    PressSpace();
}
