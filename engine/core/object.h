// Objects of the scene tree: name, tag, activation, transform, children and components.
//
// Objects are owned by their parent (roots by the engine). Destroy() takes effect at the end of the
// frame; until then the object still exists and runs. Transforms are local (position with z,
// rotation about z in degrees, scale); world values are derived from the parent chain on demand.
// World z is the sum of the local z values up the chain.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Component;
class Engine;

class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& engine() const { return engine_; }
    uint64_t Id() const { return id_; }
    std::string name;
    std::string tag;
    int layer = 0;  // for camera culling masks (bit index 0..31)

    // Activation. Components of an inactive object get no callbacks.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    Object* Parent() const { return parent_; }
    void SetParent(Object* parent, bool keepWorld = true);
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    // A descendant by a path of child names separated by '/'; "" is this object.
    Object* Find(std::string_view path) const;
    int SiblingIndex() const;

    // Local transform.
    Vec3 localPosition;
    float localRotation = 0;  // degrees about z
    Vec2 localScale{1, 1};

    // World transform.
    Affine WorldMatrix() const;
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3(world, Position().z)); }
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 Up() const;
    Vec2 Right() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : children_)
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void Attach(std::unique_ptr<Component> c);

    // Marks this object and its subtree for removal at the end of the frame.
    void Destroy();
    bool DestroyRequested() const { return destroyRequested_; }
    static void Destroy(Object* o) { if (o) o->Destroy(); }

private:
    friend class Engine;
    void PropagateActivation(bool becameActive);
    std::unique_ptr<Object> DetachChild(Object* child);

    friend RefKey RefKeyOf(const Object* o);
    Engine& engine_;
    uint64_t id_;
    RefKey refKey_;
    bool active_ = true;
    bool destroyRequested_ = false;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
