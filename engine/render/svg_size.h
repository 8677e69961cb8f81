// The size an SVG file states in its root tag, read from its first bytes without rasterising it.
// Kept apart from the sprite loader so that it can be tested and fuzzed on bytes alone.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Shipped art is at most 2400 SVG units on a side; a tag stating more than this is refused before
// SDL_image allocates a picture for it.
constexpr int kMaxSvgUnits = 8192;
// The most bytes read to find the root tag (a licence comment may come before it).
constexpr size_t kSvgHeadBytes = 64 * 1024;

struct SvgSize {
    int width = 0, height = 0;  // SVG units (one pixel each at natural size), rounded up
    std::string error;          // why the size could not be read; empty when it was
};

// The root <svg> tag's width and height (plain numbers or "px"; without them, the viewBox's), after
// any XML declaration, comments and doctype. An error says what is wrong when the tag is missing,
// states its size in other units, or states a size that is not in 1..kMaxSvgUnits.
SvgSize ReadSvgSize(std::string_view head);

// What rasterising an SVG costs grows with its elements and its bytes, not with its stated size:
// shipped art holds at most a few thousand elements in a few hundred kilobytes.
constexpr size_t kMaxSvgElements = 20000;
constexpr size_t kMaxSvgBytes = size_t(4) << 20;

// Why the picture would cost too much to rasterise (too many elements or bytes), or empty.
std::string SvgCostError(std::string_view svg);

// The same picture cut to a band: its rows from `top` to `top + height` (SVG units of its natural
// size) become the whole picture, by moving its view. For art too big to rasterise in one go
// between two frames. nullopt when the root tag has no plain width and height, or a view that
// stretches the picture.
std::optional<std::string> SvgBand(std::string_view svg, double top, double height);

}  // namespace eng
