// Small value types of the render module: rectangles, sorting layers, alignments and content
// readers for them. No SDL here, so game code can include every render header.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

// An axis-aligned rectangle: x, y is the lower left corner (y up), w, h the size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Sorting layers, drawn in this order. Content names them; unknown names are content errors.
enum class SortingLayer { Background, Default, Foreground, UI, Top };
inline constexpr int kSortingLayerCount = 5;
// The layer of this name, or false when there is none.
bool SortingLayerFromName(std::string_view name, SortingLayer& out);
const char* SortingLayerName(SortingLayer layer);

// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Portrait when the screen is higher than wide.
enum class ScreenOrientation { Portrait, Landscape };

// Content reads a Rect as [x, y, w, h].
template <>
struct FieldTraits<Rect> {
    static std::string Expected() { return "an array of 4 numbers [x, y, w, h]"; }
    static Applier<Rect> Compile(const Json& j, ParseCtx& c) {
        if (!json_read::IsArray(j) || json_read::Size(j) != 4) c.Fail(Expected());
        Rect r{json_read::Float(json_read::At(j, 0), c), json_read::Float(json_read::At(j, 1), c),
               json_read::Float(json_read::At(j, 2), c), json_read::Float(json_read::At(j, 3), c)};
        return [r](Rect& m, InstCtx&) { m = r; };
    }
};

}  // namespace eng

ENG_ENUM_NAMES(eng::SortingLayer, "Background", "Default", "Foreground", "UI", "Top")
ENG_ENUM_NAMES(eng::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
               "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
ENG_ENUM_NAMES(eng::ScreenOrientation, "Portrait", "Landscape")
