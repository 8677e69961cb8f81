/*
 * Keeps the scene tree linked and works out where each object sits in it. Only local transform
 * values are stored: world reads walk up parent_, and world writes convert back through the
 * parent. Ownership moves as a unique_ptr between a parent's child list and the engine's roots, so
 * parent_ and the owning list must change together. Changes of effective activation and new
 * components are passed on to the engine.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace eng {

Object::Object(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), id_(engine.nextId_++), refKey_(engine.NewRef(this)) {
    ++engine_.objectCount_;
}

Object::~Object() {
    // Components first, while the object is still whole for their destructors.
    components_.clear();
    // Children are freed explicitly here, while this object's own reference is still live; left to
    // member destruction, they would go after FreeRef.
    children_.clear();
    engine_.FreeRef(refKey_);
    --engine_.objectCount_;
}

RefKey RefKeyOf(const Object* o) { return o->refKey_; }

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// The engine is told only when the effective state flips. Under an inactive parent, this just
// stores the flag, which counts once the parent becomes active.
void Object::SetActive(bool active) {
    if (active == active_) return;
    bool was = ActiveInHierarchy();
    active_ = active;
    bool now = ActiveInHierarchy();
    if (!was && now) engine_.OnActivated(this);
    else if (was && !now) engine_.OnDeactivated(this);
}

// A root has no parent to ask, so it calls this on itself and the engine's root list is searched.
// The caller receives ownership and must update parent_.
std::unique_ptr<Object> Object::DetachChild(Object* child) {
    auto& list = parent_ == nullptr && child == this ? engine_.roots_ : children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == child; });
    if (it == list.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object.
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values derive from the parent chain, so they must be read before parent_ changes.
    Affine world = WorldMatrix();
    float worldRot = Rotation();
    Vec2 worldScale = LossyScale();
    float worldZ = Position().z;
    bool was = ActiveInHierarchy();

    std::unique_ptr<Object> self;
    if (parent_) self = parent_->DetachChild(this);
    else self = DetachChild(this);
    parent_ = parent;
    // The object becomes the last sibling under its new parent.
    if (parent) parent->children_.push_back(std::move(self));
    else engine_.roots_.push_back(std::move(self));

    if (keepWorld) {
        // With the object at world x = 10 and a parent at x = 4 with scale 2, the local x becomes
        // (10 - 4) / 2 = 3. Without keepWorld the local values stay and the object moves with its
        // new parent.
        Affine pw = parent ? parent->WorldMatrix() : Affine{};
        Vec2 lp = pw.Inverse().Apply({world.tx, world.ty});
        float pz = parent ? parent->Position().z : 0;
        localPosition = {lp.x, lp.y, worldZ - pz};
        localRotation = worldRot - (parent ? parent->Rotation() : 0);
        Vec2 ps = parent ? parent->LossyScale() : Vec2{1, 1};
        // A zero parent scale can't be divided out, so that axis gets 0.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
    }
    bool now = ActiveInHierarchy();
    if (!was && now) engine_.OnActivated(this);
    else if (was && !now) engine_.OnDeactivated(this);
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" both find what "a/b" does.
        if (part.empty() || part == ".") continue;
        const Object* next = nullptr;
        // The first child with the name is taken and there is no backtracking: a later sibling of
        // the same name is not searched.
        for (auto& ch : cur->children_)
            if (ch->name == part) { next = ch.get(); break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

Affine Object::WorldMatrix() const {
    Affine local = Affine::TRS(localPosition.xy(), localRotation, localScale);
    // Parent on the left, so the local transform applies first. Nothing is cached; the cost grows
    // with depth.
    return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec3 Object::Position() const {
    Affine m = WorldMatrix();
    float z = 0;
    for (const Object* o = this; o; o = o->parent_) z += o->localPosition.z;
    return {m.tx, m.ty, z};
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec2 lp = parent_->WorldMatrix().Inverse().Apply(world.xy());
    localPosition = {lp.x, lp.y, world.z - parent_->Position().z};
}

// A plain sum, not wrapped: 350 under 20 gives 370.
float Object::Rotation() const {
    float r = 0;
    for (const Object* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

void Object::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->Rotation() : 0);
}

// Multiplies scales per axis and ignores rotation. A rotated child of an unevenly scaled parent is
// skewed in WorldMatrix, which these two numbers can't express.
Vec2 Object::LossyScale() const {
    Vec2 s{1, 1};
    for (const Object* o = this; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

// The y axis turned by the world rotation, unit length whatever the scale: at 90 degrees it is
// (-1, 0).
Vec2 Object::Up() const {
    float r = Rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec2 Object::Right() const {
    float r = Rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner and reference are set before registering, because component hooks run then and may
    // use them.
    raw->object_ = this;
    raw->refKey_ = engine_.NewRef(raw);
    components_.push_back(std::move(c));
    engine_.RegisterComponent(raw);
    if (ActiveInHierarchy()) engine_.QueueAwake(raw);
}

void Object::Destroy() {
    // Repeat calls do nothing. The flag is set on this object alone, so a child's
    // DestroyRequested() is not changed here.
    if (destroyRequested_) return;
    destroyRequested_ = true;
    engine_.NoteDestroyRequested();
}

}  // namespace eng
