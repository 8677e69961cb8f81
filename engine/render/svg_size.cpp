/*
 * Scans an SVG's root tag as plain text to learn the picture's size, and counts bytes and elements
 * to judge its cost. RootTag finds the tag and its offsets; ReadSvgSize and SvgBand both start
 * from it and take width and height through Attribute and Length. ReadSvgSize reports failure as
 * an error text, SvgBand as nullopt. SvgBand then rewrites that one tag and copies the rest of the
 * picture around it. No state is kept between calls.
 */
#include "engine/render/svg_size.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace eng {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The position just past the end marker of a construct starting at `at`, or npos.
size_t Past(std::string_view s, size_t at, std::string_view end) {
    size_t e = s.find(end, at);
    return e == std::string_view::npos ? e : e + end.size();
}

// The value of attribute `name` in the tag's text (after "<svg"), or nullopt when it is absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // Walks the attributes in order and compares whole names, so "stroke-width" is not taken for
    // "width". The first match wins, and a value that is unquoted or never closed ends the search
    // with nullopt.
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        size_t nameBegin = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
        std::string_view attr = tag.substr(nameBegin, i - nameBegin);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') {
            if (attr.empty()) ++i;
            continue;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        char quote = tag[i++];
        size_t close = tag.find(quote, i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(i, close - i);
        i = close + 1;
        if (attr == name) return value;
    }
    return std::nullopt;
}

// A length in plain units or "px"; nullopt for anything else (other units, percentages, text).
std::optional<double> Length(std::string_view v) {
    while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
    // "120px" becomes "120", while a bare "px" is too short to strip and fails as a number. "50%"
    // and "12 px" fail below because characters remain after the number.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// The width and height of a viewBox "minx miny w h" (spaces or commas between).
bool ViewBoxSize(std::string_view v, double& w, double& h) {
    double n[4];
    size_t i = 0;
    for (double& x : n) {
        while (i < v.size() && (IsSpace(v[i]) || v[i] == ',')) ++i;
        // For "0 0 300 150" the four passes leave w = 300 and h = 150. Text after the fourth
        // number is not looked at.
        auto [end, ec] = std::from_chars(v.data() + i, v.data() + v.size(), x);
        if (ec != std::errc() || !std::isfinite(x)) return false;
        i = size_t(end - v.data());
    }
    w = n[2];
    h = n[3];
    return true;
}

// to_chars writes the shortest text that reads back as the same double, whatever the locale; that
// takes at most 24 characters, so buf is large enough.
std::string Units(double d) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

}  // namespace

namespace {

// The root tag's attributes, between "<svg" and its '>' (without a closing '/'), or "" with error set.
std::string_view RootTag(std::string_view head, size_t& tagBegin, size_t& tagEnd, std::string& error) {
    if (head.size() > kSvgHeadBytes) head = head.substr(0, kSvgHeadBytes);
    // Skip what may come before the root element: declaration, comments, doctype, white space.
    size_t at = 0;
    // The comment test stands before the one for other declarations, since a comment may hold a
    // '>' that would end it early.
    for (;;) {
        while (at < head.size() && IsSpace(head[at])) ++at;
        if (head.substr(at, 3) == "\xEF\xBB\xBF") at += 3;  // a byte-order mark
        else if (head.substr(at, 4) == "<!--") at = Past(head, at + 4, "-->");
        else if (head.substr(at, 2) == "<?") at = Past(head, at + 2, "?>");
        else if (head.substr(at, 2) == "<!") at = Past(head, at + 2, ">");
        else break;
        // Past found no end marker. Going round again with npos would make substr throw.
        if (at == std::string_view::npos) {
            error = "no <svg> root tag in its first " + std::to_string(kSvgHeadBytes) + " bytes";
            return {};
        }
    }
    if (head.substr(at, 4) != "<svg" || at + 4 >= head.size() || !(IsSpace(head[at + 4]) || head[at + 4] == '>')) {
        error = head.size() == 0 ? "empty, or not readable as a file" : "does not begin with an <svg> root tag";
        return {};
    }
    size_t close = head.find('>', at);
    if (close == std::string_view::npos) {
        error = "its <svg> root tag does not end in the first " + std::to_string(kSvgHeadBytes) + " bytes";
        return {};
    }
    std::string_view tag = head.substr(at + 4, close - at - 4);
    if (!tag.empty() && tag.back() == '/') tag.remove_suffix(1);
    // The offsets count from the start of the file, as head is a prefix of it. For a 16-character
    // tag at offset 0 that closes itself, tagBegin is 4 and tagEnd is 14, the index of the slash.
    tagBegin = at + 4;
    tagEnd = tagBegin + tag.size();
    return tag;
}

}  // namespace

std::string SvgCostError(std::string_view svg) {
    if (svg.size() > kMaxSvgBytes)
        return "it holds " + std::to_string(svg.size()) + " bytes, more than the " + std::to_string(kMaxSvgBytes) +
               " a picture may cost";
    // Every start tag, comment or declaration is one '<' followed by a letter (or '!' / '?').
    size_t elements = 0;
    // Closing tags are passed over, so an element with a separate closing tag counts once. Exactly
    // kMaxSvgElements is still accepted; the next one returns the error.
    for (size_t at = svg.find('<'); at != std::string_view::npos && at + 1 < svg.size(); at = svg.find('<', at + 1))
        if (svg[at + 1] != '/' && ++elements > kMaxSvgElements)
            return "it holds more than " + std::to_string(kMaxSvgElements) + " elements, more than a picture may cost";
    return {};
}

SvgSize ReadSvgSize(std::string_view head) {
    SvgSize out;
    size_t begin = 0, end = 0;
    std::string_view tag = RootTag(head, begin, end, out.error);
    if (!out.error.empty()) return out;

    auto w = Attribute(tag, "width"), h = Attribute(tag, "height"), box = Attribute(tag, "viewBox");
    double width = 0, height = 0;
    // The viewBox stands in only when both width and height are absent; a tag with just one of
    // them is an error.
    if (w && h) {
        auto lw = Length(*w), lh = Length(*h);
        if (!lw || !lh) {
            out.error = "its root tag's width and height are not plain numbers or px";
            return out;
        }
        width = *lw;
        height = *lh;
    } else if (box && !w && !h) {
        if (!ViewBoxSize(*box, width, height)) {
            out.error = "its root tag's viewBox is not four numbers";
            return out;
        }
    } else {
        out.error = "its root tag states no width and height";
        return out;
    }
    // The limits apply before rounding, so 0.4 passes and becomes 1, and 99.5 becomes 100. As the
    // upper limit is a whole number, rounding up cannot exceed it.
    if (!(width > 0 && height > 0 && width <= kMaxSvgUnits && height <= kMaxSvgUnits)) {
        out.error = "its root tag's size " + Units(width) + " x " + Units(height) + " is not within 1.." +
                    std::to_string(kMaxSvgUnits) + " units a side";
        return out;
    }
    // As SDL_image sizes the picture at its natural size.
    out.width = int(std::ceil(width));
    out.height = int(std::ceil(height));
    return out;
}

std::optional<std::string> SvgBand(std::string_view svg, double top, double height) {
    size_t begin = 0, end = 0;
    std::string error;
    std::string_view tag = RootTag(svg, begin, end, error);
    // The comparisons are negated so that a NaN is refused too. The band's lower edge is not
    // compared with the picture's height.
    if (!error.empty() || !(height > 0) || !(top >= 0)) return std::nullopt;
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height"), box = Attribute(tag, "viewBox");
    if (!w || !h) return std::nullopt;
    auto lw = Length(*w), lh = Length(*h);
    if (!lw || !lh || !(*lw > 0 && *lh > 0)) return std::nullopt;
    // Without a viewBox the view is the picture's own size from the origin, one unit to each
    // pixel.
    double minX = 0, minY = 0, boxW = *lw, boxH = *lh;
    if (box) {
        double n[4];
        size_t i = 0;
        for (double& x : n) {
            while (i < box->size() && (IsSpace((*box)[i]) || (*box)[i] == ',')) ++i;
            auto [stop, ec] = std::from_chars(box->data() + i, box->data() + box->size(), x);
            if (ec != std::errc() || !std::isfinite(x)) return std::nullopt;
            i = size_t(stop - box->data());
        }
        minX = n[0], minY = n[1], boxW = n[2], boxH = n[3];
    }
    // Only a picture that is not stretched can be cut into bands by moving its view.
    const double unitsPerX = boxW / *lw, unitsPerY = boxH / *lh;
    // The two ratios may differ by a millionth, which allows for rounding in the division. A zero
    // or negative view width is refused here as well.
    if (!(unitsPerX > 0) || std::fabs(unitsPerX - unitsPerY) > 1e-6 * unitsPerX) return std::nullopt;

    // The tag without its size and view, then the band's.
    std::string out(svg.substr(0, begin));
    size_t i = 0;
    while (i < tag.size()) {
        // Each attribute is copied together with the white space before it, so dropping one leaves
        // its neighbours separated.
        size_t attrBegin = i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        size_t nameBegin = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
        std::string_view name = tag.substr(nameBegin, i - nameBegin);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsSpace(tag[i])) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                size_t close = tag.find(tag[i], i + 1);
                i = close == std::string_view::npos ? tag.size() : close + 1;
            }
        } else if (name.empty()) {
            ++i;
        }
        if (name != "width" && name != "height" && name != "viewBox") out += tag.substr(attrBegin, i - attrBegin);
    }
    // With size 200 x 100 and viewBox "0 0 400 200" there are 2 units to a pixel, so top 25 and
    // height 50 give height 50 and viewBox "0 50 400 100".
    out += " width=\"" + Units(*lw) + "\" height=\"" + Units(height) + "\" viewBox=\"" + Units(minX) + " " +
           Units(minY + top * unitsPerY) + " " + Units(boxW) + " " + Units(height * unitsPerY) + "\"";
    // The rest begins with the tag's own '>' or slash, which closes the rewritten tag.
    out += svg.substr(end);
    return out;
}

}  // namespace eng
