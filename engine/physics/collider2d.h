// 2D colliders: the shapes that take pointer presses, answer point queries and collide.
//
// A collider follows its object's world transform, scale included (a non-uniform scale under a
// rotated parent shears boxes and polygons exactly; circles take the larger axis). It belongs to the
// nearest Rigidbody2D on its object or an ancestor; without one it is static and follows its object
// wherever code or tweens move it. A disabled collider, or one on an inactive object, neither
// collides nor takes presses nor shows up in queries.
#pragma once
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Rigidbody2D;

// A shape in the space of the body it is attached to, as handed to the physics world.
struct ColliderShape {
    enum class Kind { Polygon, Circle, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // polygon (any winding, may be concave) or chain vertices
    Vec2 center;               // circle
    float radius = 0;          // circle
    bool operator==(const ColliderShape&) const = default;
};

// Base of all colliders.
class Collider2D : public Component {
public:
    Vec2 Offset;             // shape offset in the object's local space
    bool IsTrigger = false;  // reports overlaps, does not push

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        f("Offset", &T::Offset)("IsTrigger", &T::IsTrigger);
    }

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether the world point lies inside this collider as it is now (false when disabled).
    bool OverlapPoint(Vec2 worldPoint) const;

    // The shapes of this collider in the space given by toBody (object local -> body space).
    virtual void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const = 0;
};

// An axis-aligned box in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size{1, 1};
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Collider2D::DeclareFields(f);
        f("Size", &T::Size);
    }
    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
};

// A circle; the radius scales with the larger axis of the object's world scale.
class CircleCollider2D : public Collider2D {
public:
    float Radius = 0.5f;
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Collider2D::DeclareFields(f);
        f("Radius", &T::Radius);
    }
    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
};

// A closed polygon (convex or not) through Points, in the object's local space.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Collider2D::DeclareFields(f);
        f("Points", &T::Points);
    }
    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
};

// An open line through Points; it blocks bodies from either side whichever way its points are
// wound, but has no inside, so it takes no presses.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> Points{{-0.5f, 0}, {0.5f, 0}};
    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Collider2D::DeclareFields(f);
        f("Points", &T::Points);
    }
    void BuildShapes(const Affine& toBody, std::vector<ColliderShape>& out) const override;
};

}  // namespace eng
