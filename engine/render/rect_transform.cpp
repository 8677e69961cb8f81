/*
 * Works out where a rectangle lies by recursing through Locate up to the root and composing
 * position and scale on the way back down. Nothing is cached, so a changed anchor or parent shows
 * in the next query. CanvasRect applies the scale, Size leaves it out, and ScreenRect multiplies
 * by the root canvas's factor.
 */
#include "engine/render/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

// Where a rectangle sits in canvas units: its pivot's position and the scale applied about it.
struct Placement {
    Vec2 pivotPos;
    Vec2 scale{1, 1};
};

// The nearest ancestor (not o itself) with a RectTransform, or null.
const RectTransform* ParentRect(const Object* o) {
    for (const Object* p = o->Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The rectangle of `rt` in its own unscaled units, relative to its pivot, and where it sits.
void Locate(const RectTransform& rt, Rect& local, Placement& place) {
    const Object* o = rt.object();
    // The root canvas's own anchors and scale are ignored; a Canvas below another RectTransform is
    // laid out like any other element.
    if (auto* cv = o->GetComponent<Canvas>(); cv && !ParentRect(o)) {
        // A root canvas fills the screen.
        Vec2 size = cv->Size();
        local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        place = {size * 0.5f, {1, 1}};
        return;
    }
    Rect parentLocal;
    Placement parentPlace;
    if (const RectTransform* p = ParentRect(o)) {
        Locate(*p, parentLocal, parentPlace);
    } else {
        Canvas* cv = rt.RootCanvas();
        Vec2 size = cv ? cv->Size() : Vec2{float(o->engine().screen.width), float(o->engine().screen.height)};
        parentLocal = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        parentPlace = {size * 0.5f, {1, 1}};
    }
    Vec2 pmin{parentLocal.x, parentLocal.y}, psize{parentLocal.w, parentLocal.h};
    Vec2 amin = pmin + Mul(rt.anchorMin, psize), amax = pmin + Mul(rt.anchorMax, psize);
    Vec2 size = (amax - amin) + rt.sizeDelta;
    // In a 1080 wide root, anchors at 0 and an anchored x of 60 give -540 + 60 = -480 from the
    // parent's pivot; pivotPos then becomes 540 - 480 = 60.
    Vec2 pivotInParent = amin + Mul(amax - amin, rt.pivot) + rt.anchoredPosition;
    local = {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
    place.pivotPos = parentPlace.pivotPos + Mul(pivotInParent, parentPlace.scale);
    // The own scale goes in only after pivotPos, so it resizes the rectangle about its pivot
    // without moving the pivot.
    place.scale = Mul(parentPlace.scale, o->localScale);
}

}  // namespace

Rect RectTransform::CanvasRect() const {
    Rect local;
    Placement place;
    Locate(*this, local, place);
    Vec2 a = place.pivotPos + Mul({local.x, local.y}, place.scale);
    Vec2 b = place.pivotPos + Mul({local.xMax(), local.yMax()}, place.scale);
    // A negative scale swaps the corners; min and fabs keep the width and height from going
    // negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 RectTransform::Size() const {
    Rect local;
    Placement place;
    Locate(*this, local, place);
    return {local.w, local.h};
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    Canvas* cv = RootCanvas();
    float s = cv ? cv->ScaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Canvas* RectTransform::RootCanvas() const {
    // Each match on the way up replaces the last, so the outermost Canvas wins.
    Canvas* found = nullptr;
    for (const Object* o = object(); o; o = o->Parent())
        if (auto* cv = o->GetComponent<Canvas>()) found = cv;
    return found;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

ENG_REGISTER_COMPONENT(RectTransform)

}  // namespace eng
