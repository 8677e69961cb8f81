// The Physics2D module: a Box2D world stepped at the engine's fixed rate, point and ray queries,
// contact callbacks, and pointer dispatch to colliders.
//
// Needs: Box2D 2.4; reads the Input module (if present) for pointer dispatch.
// Usage: engine.AddModule<eng::Physics2D>();
//
// Before each step and each query, colliders and bodies whose objects moved, changed scale, were
// enabled or disabled are brought into the world; after each step dynamic bodies write their pose
// back and contact callbacks are delivered (see PhysicsListener).
//
// Pointer dispatch (Pointer phase): when the primary pointer goes down, the front-most enabled
// collider under it takes the press (smallest world z of the collider's object; on a tie the most
// recently created object). Every active and enabled component of that object gets OnPointerDown,
// then OnPointerDrag each following frame while held, then OnPointerUp on release wherever the
// pointer is. Triggers take presses too; once the object is destroyed it gets nothing more.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider2D;
class Engine;
class Object;
class PhysicsWorld;
class PointerDispatcher;

constexpr float kDefaultGravity = -9.81f;
constexpr int kAllLayers = ~0;

// What a ray cast hit; false when it hit nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // World gravity, (0, -9.81) by default; setting it wakes every body.
    Vec2 Gravity() const;
    void SetGravity(Vec2 g);

    // The front-most collider containing the point (our depth rule), or null. layerMask filters by
    // the collider object's layer bit.
    Collider2D* OverlapPoint(Vec2 worldPoint, int layerMask = kAllLayers);
    // Every collider containing the point, front to back.
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, int layerMask = kAllLayers);
    // The nearest collider along the ray; colliders containing the origin count at distance 0
    // (front-most first). A zero direction or distance is a point query at the origin.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f, int layerMask = kAllLayers);

    // Front-to-back order of two colliders: smaller world z first, then the newer object.
    static bool InFrontOf(const Collider2D* a, const Collider2D* b);

    // The object that took the current press, or null.
    Object* PressedObject() const;

    // Brings every moved, enabled or disabled collider and body into the world now (queries and the
    // step do this themselves).
    void SyncTransforms();

    // The world behind the module, for our own physics components.
    PhysicsWorld& world() { return *world_; }

private:
    Engine& engine_;
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<PointerDispatcher> pointer_;
};

}  // namespace eng
