/*
 * Keeps one stroke in two forms. Draw adds each point in world space to myPositions, which
 * SignGame matches, and in local space to the renderer, which shows it and is later copied as the
 * guide. EndDraw may thin only the renderer's points, so matching still uses the full stroke.
 */
#include "minigames/sign/sign_game_line.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

void SignGame_line::Awake() {
    myRenderer = GetComponent<eng::LineRenderer>();
    if (!myRenderer) return;
    myRenderer->useWorldSpace = false;
    eng::Object* sheet = object()->Parent();
    auto* paper = sheet ? sheet->GetComponent<eng::SpriteRenderer>() : nullptr;
    // One above the sheet so the paper does not cover the stroke; this needs the line to be
    // created as the sheet's child.
    if (paper) myRenderer->sortingOrder = paper->sortingOrder + 1;
}

void SignGame_line::Draw(eng::Vec2 _newPoint) {
    myPositions.push_back(_newPoint);
    if (!myRenderer) return;
    // Stored in the line's own space, so the stroke moves with its sheet.
    myRenderer->points.push_back(eng::Vec3(object()->InverseTransformPoint(_newPoint), 0));
}

bool SignGame_line::EndDraw() {
    if (myPositions.empty()) return false;
    eng::Log(Format(GetMaxPositions()));
    if (simplifyLine && myRenderer) myRenderer->Simplify(simplifyTolerance);
    SetEnabled(false);
    return true;
}

eng::Vec2 SignGame_line::GetMaxPositions() const {
    // Starts from the first point, not zero, so negative positions work: (-3,-2) and (-1,-4) give
    // (-1,-2).
    eng::Vec2 most = myPositions.empty() ? eng::Vec2{} : myPositions.front();
    for (eng::Vec2 p : myPositions) {
        most.x = std::max(most.x, p.x);
        most.y = std::max(most.y, p.y);
    }
    return most;
}

void SignGame_line::ChangeColor() {
    if (myRenderer && GuideMat) myRenderer->SetMaterial(GuideMat);
}

std::string SignGame_line::Format(eng::Vec2 _v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", double(_v.x), double(_v.y));
    return buf;
}

ENG_REGISTER_COMPONENT(SignGame_line)
