// The engine context: the one piece of global state of the engine layer.
//
// Holds game time, the seeded random source, the log, the object tree, the routine scheduler, the
// frame loop and the modules (physics, tweens, input, render, ...) that plug into the loop's phases.
// The frame, in order: input events -> physics steps at 50 Hz, each followed by FixedUpdate ->
// pointer dispatch -> Start of new components, then Update -> resumed routines -> tweens ->
// end-of-frame waits -> deferred destruction -> render.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace eng {

enum class Phase { Input, Pointer, Tweens, Render, kCount };

// Screen size in pixels and the mapping between screen pixels (origin bottom left, y up) and world
// units. The render module's main camera replaces the mapping; the default is a 540 x 960 screen
// showing 10 world units high centred on the origin.
struct Screen {
    int width = 540;
    int height = 960;
    std::function<Vec2(Vec2)> screenToWorld;
    std::function<Vec2(Vec2)> worldToScreen;
    Vec2 ScreenToWorld(Vec2 p) const;
    Vec2 WorldToScreen(Vec2 p) const;
};

struct EngineConfig {
    uint64_t seed = 1;
    bool logTime = false;       // prefix log lines with "[12.350] "
    bool echoLog = true;        // print the log: errors to stderr, the rest to stdout
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    explicit Engine(EngineConfig cfg = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- time ---
    double Time() const { return time_; }
    // Inside FixedUpdate this is the physics step.
    float DeltaTime() const { return inFixedStep_ ? cfg_.fixedDeltaTime : deltaTime_; }
    float FixedDeltaTime() const { return cfg_.fixedDeltaTime; }
    int64_t FrameCount() const { return frame_; }
    // Time since start including paused frames: the clock of scripted input and of a run's limits.
    // It equals Time() until the game is first paused.
    double UnscaledTime() const { return unscaledTime_; }
    // The speed of play: frame times, physics steps, routines' waits and tweens run at this
    // fraction of game time (1 = as is). Time() and the log stay on the game clock, so a slowed
    // stretch simply lasts longer there. ScaledTime() is the clock the waits run on.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.01f && scale <= 4 ? scale : 1; }
    float TimeScale() const { return timeScale_; }
    double ScaledTime() const { return scaledTime_; }
    // A paused engine still counts frames and runs the input and render phases and the hooks added
    // with whilePaused, so that a pause panel can be drawn and used; game time, physics, every
    // component callback, routines and tweens stand still.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    bool InFixedStep() const { return inFixedStep_; }
    // Runs one frame of dt seconds of game time.
    void Step(float dt);
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    Random random;
    Screen screen;
    // Settings files written so far; a platform that must carry them on to lasting storage (a
    // browser's) watches it.
    uint64_t savesWritten = 0;
    const EngineConfig& config() const { return cfg_; }

    // --- log (stdout, errors stderr, and kept for tests; control and non-UTF-8 bytes escaped) ---
    void Log(std::string_view line);
    void LogError(std::string_view line);
    const std::vector<std::string>& LogLines() const { return logLines_; }
    void ClearLog() { logLines_.clear(); }
    // Called with every full line as printed; used by --until.
    std::function<void(const std::string&)> onLog;

    // --- objects ---
    Object* CreateObject(std::string name, Object* parent = nullptr);
    const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
    Object* FindRoot(std::string_view name) const;
    // First active object anywhere with this tag, and all of them.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    size_t ObjectCount() const { return objectCount_; }
    // While a batch is open, Awake/OnEnable of new components wait until the batch closes, so that a
    // whole template copy exists before any of its creation steps run.
    void BeginBatch() { ++batch_; }
    void EndBatch();
    // Every live component, in creation order (entries of removed components are null until the
    // end of the frame).
    const std::vector<Component*>& AllComponents() const { return components_; }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c)
                if (auto p = dynamic_cast<T*>(c)) out.push_back(p);
        return out;
    }

    Routines& routines() { return routines_; }

    // --- modules: one instance per type, owned by the engine, destroyed before the objects' memory ---
    template <class T>
    T* Module() const {
        auto it = modules_.find(std::type_index(typeid(T)));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto p = std::make_shared<T>(*this, std::forward<Args>(args)...);
        T& ref = *p;
        modules_[std::type_index(typeid(T))] = p;
        moduleOrder_.push_back(p);
        return ref;
    }

    // --- phase hooks for modules; each Add returns an id that RemoveHook takes back ---
    using Hook = std::function<void()>;
    using HookId = uint64_t;
    HookId AddHook(Phase phase, Hook fn, bool whilePaused = false) {
        return Add(hooks_[int(phase)], std::move(fn), whilePaused);
    }
    // Physics world step, called at 50 Hz before the FixedUpdate callbacks.
    HookId AddPhysicsHook(std::function<void(float)> fn) { return Add(physicsHooks_, std::move(fn)); }
    // Told about each object just before it is freed (its components have had OnDestroy).
    HookId AddDestroyHook(std::function<void(Object*)> fn) { return Add(destroyHooks_, std::move(fn), true); }
    // Told about each component as it is registered (after construction, before Awake) and as it
    // is removed.
    HookId AddComponentHook(std::function<void(Component*, bool added)> fn) {
        return Add(componentHooks_, std::move(fn), true);
    }
    // Safe from inside a hook: the entry is skipped from then on.
    void RemoveHook(HookId id);
    // Runs the render phase's hooks (the frame loop does this itself; exposed for screenshots).
    void RunPhase(Phase p);

    // --- weak references (engine/core/ref.h) ---
    RefKey NewRef(const void* target);
    void FreeRef(RefKey& key);
    bool RefAlive(RefKey k) const {
        return k.gen != 0 && k.slot < refSlots_.size() && refSlots_[k.slot].gen == k.gen;
    }

private:
    friend class Object;
    friend class Component;
    template <class F>
    struct HookEntry {
        HookId id;
        F fn;
        bool whilePaused = false;
    };
    template <class F>
    HookId Add(std::vector<HookEntry<F>>& list, F fn, bool whilePaused = false) {
        list.push_back({++lastHookId_, std::move(fn), whilePaused});
        return lastHookId_;
    }
    template <class F, class... A>
    void Call(std::vector<HookEntry<F>>& list, A&&... a) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].fn && (!paused_ || list[i].whilePaused)) list[i].fn(a...);
    }
    void RegisterComponent(Component* c);
    void RunCreation(Component* c);
    void QueueAwake(Component* c);
    void OnActivated(Object* o);
    void OnDeactivated(Object* o);
    void RunStarts();
    void DestroyPending();
    void DestroyTree(Object* o);
    void NoteDestroyRequested() { destroyPending_ = true; }

    EngineConfig cfg_;
    double time_ = 0;
    double unscaledTime_ = 0;
    double scaledTime_ = 0;
    float timeScale_ = 1;
    bool paused_ = false;
    float deltaTime_ = 0;
    double fixedAccumulator_ = 0;
    int64_t frame_ = 0;
    bool inFixedStep_ = false;
    bool quit_ = false;
    uint64_t nextId_ = 1;
    size_t objectCount_ = 0;
    int batch_ = 0;
    bool destroyPending_ = false;
    std::vector<std::string> logLines_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    Routines routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> modules_;
    std::vector<std::shared_ptr<void>> moduleOrder_;
    HookId lastHookId_ = 0;
    std::vector<HookEntry<Hook>> hooks_[int(Phase::kCount)];
    std::vector<HookEntry<std::function<void(float)>>> physicsHooks_;
    std::vector<HookEntry<std::function<void(Object*)>>> destroyHooks_;
    std::vector<HookEntry<std::function<void(Component*, bool)>>> componentHooks_;
    struct RefSlot {
        const void* target = nullptr;
        uint64_t gen = 0;
    };
    std::vector<RefSlot> refSlots_;
    std::vector<uint32_t> freeRefSlots_;
};

// The current engine context (the most recently constructed live one).
Engine& engine();
bool HasEngine();

// Short forms for game code.
inline double GameTime() { return engine().Time(); }
inline float DeltaTime() { return engine().DeltaTime(); }
inline void Log(std::string_view s) { engine().Log(s); }
inline void LogError(std::string_view s) { engine().LogError(s); }

}  // namespace eng
