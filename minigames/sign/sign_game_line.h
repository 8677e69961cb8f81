// SignGame_line: one stroke of the pen, a line renderer fed point by point by the pen's drag. Its
// points are local to its sheet, so the stroke travels with the paper.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {
class LineRenderer;
}

class SignGame_line : public eng::Component {
public:
    std::shared_ptr<eng::Material> GuideMat;
    eng::LineRenderer* myRenderer = nullptr;
    std::vector<eng::Vec2> myPositions;  // world positions as drawn
    bool simplifyLine = false;
    float simplifyTolerance = 0.01f;

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("GuideMat", &T::GuideMat)("simplifyLine", &T::simplifyLine)("simplifyTolerance", &T::simplifyTolerance);
    }
    void Awake() override;
    void Draw(eng::Vec2 _newPoint);
    // Logs the largest x and y, thins the points if asked, and stops the line. False without points.
    bool EndDraw();
    eng::Vec2 GetMaxPositions() const;
    // Shows the line in the guide's material.
    void ChangeColor();
    // "(x, y)" with two decimals, as the log shows a vector.
    static std::string Format(eng::Vec2 _v);
};
