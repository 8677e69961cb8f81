// Pictures composed of shared parts, so that a character is drawn once and looks the same in every
// scene. A picture names a part with an element
//
//     <use href="../cast/man/head.svg" x="40" y="10" transform="scale(0.5)"/>
//
// which is replaced at load by the part file's drawing (what lies inside its root <svg> tag) in a
// <g> carrying the same placement. A href that names no .svg file (an id inside the picture) is
// left alone. The rasteriser never sees a <use> it would ignore.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/svg_size.h"

namespace eng {

// Parts may hold parts, this deep.
constexpr int kMaxSvgPartDepth = 4;
// The most parts one picture may place, nested ones included.
constexpr int kMaxSvgParts = 512;
// The most bytes a composed picture may grow to: no more than any picture may cost (the loader
// checks the composed picture's elements too).
constexpr size_t kMaxSvgComposedBytes = kMaxSvgBytes;

// Reads a part by its full path; throws AssetError when it cannot.
using SvgPartReader = std::function<std::string(const std::string& fullPath)>;

// svg (the bytes of the file at path) with every part placed. Parts are found relative to the file
// that names them and must lie inside the art folder that holds the picture (the nearest folder
// above it named "art", or else the picture's own folder). Throws AssetError naming the picture
// and the part when a part is missing, lies outside, is no SVG, nests too deep (a part that holds
// itself does) or the whole grows past the limits above.
std::string ComposeSvg(std::string_view svg, const std::string& path, const SvgPartReader& read);

// The file at path, read through AssetReader and composed.
std::string ReadComposedSvg(const std::string& path);

}  // namespace eng
