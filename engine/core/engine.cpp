/*
 * Owns the object tree and drives its components through their lives, one Step per frame. A new
 * component is registered, then woken by RunCreation, at once or when the outermost batch ends,
 * and queued for Start, which runs just before the updates. Step goes through input, fixed steps,
 * pointer, starts, updates, routines and tweens, then removes what was marked for destruction and
 * renders. Callbacks may create, switch or destroy things, so lists are gathered beforehand,
 * swapped out or walked by index, and removal waits for DestroyPending.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/core/utf8.h"

namespace eng {

namespace {
Engine* g_current = nullptr;  // the one engine context
}

Engine& engine() { return *g_current; }
bool HasEngine() { return g_current != nullptr; }

bool RefAlive(RefKey k) { return g_current && g_current->RefAlive(k); }

namespace {
// Generations are unique in the process, so a key never matches a slot of a later engine.
uint64_t NextGeneration() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

RefKey Engine::NewRef(const void* target) {
    uint32_t slot;
    if (!freeRefSlots_.empty()) {
        slot = freeRefSlots_.back();
        freeRefSlots_.pop_back();
    } else {
        slot = uint32_t(refSlots_.size());
        refSlots_.emplace_back();
    }
    refSlots_[slot] = {target, NextGeneration()};
    return {slot, refSlots_[slot].gen};
}

void Engine::FreeRef(RefKey& key) {
    // A key already dead is ignored, so freeing twice cannot put one slot on the free list twice
    // and give it to two targets.
    if (!RefAlive(key)) return;
    refSlots_[key.slot] = {};
    freeRefSlots_.push_back(key.slot);
    key = {};
}

void Engine::RemoveHook(HookId id) {
    auto clear = [id](auto& list) {
        // The entry stays with an empty function instead of being erased, so a removal made while
        // the list is walked shifts nothing.
        for (auto& e : list)
            if (e.id == id) e.fn = nullptr;
    };
    for (auto& l : hooks_) clear(l);
    clear(physicsHooks_);
    clear(destroyHooks_);
    clear(componentHooks_);
}

Vec2 Screen::ScreenToWorld(Vec2 p) const {
    if (screenToWorld) return screenToWorld(p);
    // Without a mapping set, the screen shows 10 world units of height with the origin in its
    // middle: at height 720 a unit is 72 pixels, so 72 pixels right of the centre is x = 1.
    float unit = float(height) / 10.0f;
    return {(p.x - width * 0.5f) / unit, (p.y - height * 0.5f) / unit};
}

Vec2 Screen::WorldToScreen(Vec2 p) const {
    if (worldToScreen) return worldToScreen(p);
    float unit = float(height) / 10.0f;
    return {p.x * unit + width * 0.5f, p.y * unit + height * 0.5f};
}

Engine::Engine(EngineConfig cfg) : random(cfg.seed), cfg_(cfg) { g_current = this; }

Engine::~Engine() {
    // An engine made later would have taken this pointer, and callbacks run below may call
    // engine().
    g_current = this;
    // Components see a live engine and live modules while the tree goes.
    for (auto& r : roots_) r->Destroy();
    DestroyPending();
    routines_.Clear();
    for (auto& h : hooks_) h.clear();
    physicsHooks_.clear();
    destroyHooks_.clear();
    componentHooks_.clear();
    while (!moduleOrder_.empty()) moduleOrder_.pop_back();
    modules_.clear();
    g_current = nullptr;
}

void Engine::Log(std::string_view line) {
    std::string out;
    if (cfg_.logTime) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "[%.3f] ", time_);
        out = buf;
    }
    // Lines often quote bytes from files (names, keys, bad lines): one printable line each.
    out += EscapedLine(line);
    if (cfg_.echoLog) {
        std::FILE* to = line.rfind("ERROR: ", 0) == 0 ? stderr : stdout;
        std::fwrite(out.data(), 1, out.size(), to);
        std::fputc('\n', to);
    }
    logLines_.push_back(out);
    if (onLog) onLog(logLines_.back());
}

void Engine::LogError(std::string_view line) {
    Log(std::string("ERROR: ") + std::string(line));
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object* raw = o.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(o));
    else roots_.push_back(std::move(o));
    return raw;
}

Object* Engine::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

namespace {
// Depth-first, a parent before its children; an inactive object hides its whole subtree. With
// firstOnly, out must come in empty, since anything in it ends the search.
void CollectTagged(const Object* o, std::string_view tag, std::vector<Object*>& out, bool firstOnly) {
    if (!o->ActiveSelf()) return;
    if (o->tag == tag) {
        out.push_back(const_cast<Object*>(o));
        if (firstOnly) return;
    }
    for (auto& c : o->Children()) {
        CollectTagged(c.get(), tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

Object* Engine::FindWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& r : roots_) {
        CollectTagged(r.get(), tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& r : roots_) CollectTagged(r.get(), tag, out, false);
    return out;
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    Call(componentHooks_, c, true);
}

void Engine::QueueAwake(Component* c) {
    if (batch_ > 0) pendingAwake_.push_back(c);
    else RunCreation(c);
}

void Engine::RunCreation(Component* c) {
    // Nothing is lost by leaving here: OnActivated queues a component that has not awoken when its
    // object becomes active.
    if (!c->object_->ActiveInHierarchy()) return;
    if (c->refused_) return;
    if (!c->awoken_) {
        if (!c->Claim()) {
            // Another live copy holds the class's slot: this one goes without a single callback.
            c->refused_ = true;
            c->object_->Destroy();
            return;
        }
        c->awoken_ = true;
        c->Awake();
    }
    // Tested afresh because Awake may have disabled the component or its object; enabledCalled_
    // also prevents a second OnEnable if Awake already led to one through OnActivated.
    if (c->enabled_ && !c->enabledCalled_ && c->object_->ActiveInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void Engine::EndBatch() {
    if (--batch_ > 0) return;
    while (!pendingAwake_.empty()) {
        std::vector<Component*> list;
        // Swapped out because an Awake may open a batch of its own, which fills and drains
        // pendingAwake_ while this list is walked.
        list.swap(pendingAwake_);
        for (Component* c : list) RunCreation(c);
    }
}

namespace {
template <class F>
void ForActiveSubtree(Object* o, F&& f) {
    if (!o->ActiveSelf()) return;
    for (auto& c : o->Components()) f(c.get());
    for (size_t i = 0; i < o->ChildCount(); ++i) ForActiveSubtree(o->Child(i), f);
}
}  // namespace

void Engine::OnActivated(Object* o) {
    std::vector<Component*> list;
    ForActiveSubtree(o, [&](Component* c) { list.push_back(c); });
    for (Component* c : list) {
        if (!c->awoken_) {
            QueueAwake(c);
        } else if (c->enabled_ && c->object_->ActiveInHierarchy()) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) pendingStart_.push_back(c);
        }
    }
}

void Engine::OnDeactivated(Object* o) {
    std::vector<Component*> list;
    // The object itself is already inactive; walk its subtree as it was.
    std::function<void(Object*)> walk = [&](Object* x) {
        // Branches switched off on their own were inactive before, so they get no second
        // OnDisable.
        if (x != o && !x->ActiveSelf()) return;
        for (auto& c : x->Components()) list.push_back(c.get());
        for (size_t i = 0; i < x->ChildCount(); ++i) walk(x->Child(i));
    };
    walk(o);
    for (Component* c : list)
        if (c->awoken_ && c->enabled_ && c->enabledCalled_) c->OnDisable();
}

void Engine::RunStarts() {
    // Start may queue further components; the loop starts them in the same frame. One that is
    // disabled or inactive now drops out, and SetEnabled or OnActivated queues it again.
    while (!pendingStart_.empty()) {
        std::vector<Component*> list;
        list.swap(pendingStart_);
        for (Component* c : list)
            if (!c->started_ && c->ActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
    }
}

void Engine::RunPhase(Phase p) { Call(hooks_[int(p)]); }

void Engine::Step(float dt) {
    ++frame_;
    unscaledTime_ += dt;
    // While paused, input, pointer and drawing go on and marked objects are still removed, but
    // time_, scaledTime_, physics, updates and routines stand still.
    if (paused_) {
        deltaTime_ = 0;
        RunPhase(Phase::Input);
        RunPhase(Phase::Pointer);
        DestroyPending();
        RunPhase(Phase::Render);
        return;
    }
    deltaTime_ = dt * timeScale_;
    time_ += dt;
    scaledTime_ += deltaTime_;

    RunPhase(Phase::Input);

    fixedAccumulator_ += deltaTime_;
    const double fixed = cfg_.fixedDeltaTime;
    // With a step of 0.02, a deltaTime_ of 0.05 runs two steps and carries 0.01 to the next frame.
    // The 1e-9 keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        inFixedStep_ = true;
        Call(physicsHooks_, float(fixed));
        // The count is taken beforehand, so a component registered by a callback waits for the
        // next pass; an index stays good when components_ grows, which an iterator might not.
        for (size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->ActiveAndEnabled()) c->FixedUpdate();
        }
        inFixedStep_ = false;
    }

    RunPhase(Phase::Pointer);

    RunStarts();
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->ActiveAndEnabled()) c->Update();
    }

    routines_.ResumeDue(scaledTime_, frame_);
    RunPhase(Phase::Tweens);
    routines_.ResumeEndOfFrame();
    DestroyPending();
    RunPhase(Phase::Render);
}

namespace {
bool AncestorRequested(const Object* o) {
    for (const Object* p = o->Parent(); p; p = p->Parent())
        if (p->DestroyRequested()) return true;
    return false;
}
void CollectRequested(Object* o, std::vector<Object*>& out) {
    if (o->DestroyRequested()) {
        out.push_back(o);
        return;
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) CollectRequested(o->Child(i), out);
}
void CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) CollectSubtree(o->Child(i), out);
}
}  // namespace

void Engine::DestroyPending() {
    while (destroyPending_) {
        // Cleared before any callback runs, so that one which sets it again brings another round.
        destroyPending_ = false;
        std::vector<Object*> tops;
        for (auto& r : roots_) CollectRequested(r.get(), tops);
        if (tops.empty()) break;
        for (Object* top : tops) {
            // CollectRequested stops at the topmost marked object, but a callback from an earlier
            // tree may since have marked an ancestor of this one; removing that ancestor takes
            // this one along.
            if (AncestorRequested(top)) continue;
            DestroyTree(top);
        }
    }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

void Engine::DestroyTree(Object* top) {
    std::vector<Object*> objs;
    CollectSubtree(top, objs);
    std::unordered_set<Component*> dying;
    for (Object* o : objs)
        for (auto& c : o->components_) {
            Component* k = c.get();
            dying.insert(k);
            if (k->awoken_ && k->enabled_ && k->enabledCalled_ && o->ActiveInHierarchy()) k->OnDisable();
            if (k->awoken_) k->OnDestroy();
            routines_.StopFor(k);
        }
    for (auto& slot : components_)
        if (slot && dying.count(slot)) {
            Call(componentHooks_, slot, false);
            slot = nullptr;
        }
    // True for a component of the tree being destroyed, which remove_if then drops; left in a
    // queue, its pointer would outlive it.
    auto notDying = [&](Component* c) { return dying.count(c) != 0; };
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), notDying), pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), notDying), pendingAwake_.end());
    // Backwards through the depth-first list, so a child is reported before its parent.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        Call(destroyHooks_, *it);
    std::unique_ptr<Object> owned = top->parent_ ? top->parent_->DetachChild(top) : top->DetachChild(top);
    // Destruction comes last: ~Component frees the reference key, so keys stay alive during the
    // callbacks and hooks above.
    owned.reset();
}

}  // namespace eng
