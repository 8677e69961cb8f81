// LineRenderer: a polyline of some width through its points, in one colour blending from start
// to end. Points are world positions, or local to the object when UseWorldSpace is false.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderable.h"

namespace eng {

class LineRenderer : public Renderable {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    // Its material's "_Color" (and the renderer's colours) tint the line.
    std::shared_ptr<eng::Material> sharedMaterial;

    template <class T>
    static void DeclareFields(Fields<T>& f) {
        Renderable::DeclareFields(f);
        f("Points", &T::points)("UseWorldSpace", &T::useWorldSpace)("StartWidth", &T::startWidth, Range{0, 100})(
            "EndWidth", &T::endWidth, Range{0, 100})("StartColor", &T::startColor)("EndColor", &T::endColor)(
            "Material", &T::sharedMaterial);
    }

    int PositionCount() const { return int(points.size()); }
    void SetPositionCount(int n) { points.resize(n < 0 ? 0 : size_t(n)); }
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    // Both colours' alpha.
    void SetAlpha(float a) { startColor.a = endColor.a = a; }
    float Alpha() const { return startColor.a; }
    // Drops points that lie within tolerance of the line through their neighbours
    // (Ramer-Douglas-Peucker); the first and last points stay.
    void Simplify(float tolerance);

    eng::Material& material();
    void SetMaterial(const std::shared_ptr<eng::Material>& m);

    void Draw(DrawList& list) override;

private:
    OwnMaterial material_;
};

}  // namespace eng
