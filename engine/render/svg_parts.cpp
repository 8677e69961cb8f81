/*
 * Replaces use elements that name .svg files with the drawings in those files, giving one SVG
 * text. ComposeSvg builds a Composer for one picture; its Place copies text through and hands each
 * use element to Use, which resolves the path, reads the part, cuts out its body and calls Place
 * on that body, so the two recurse until no parts remain. The art folder, the reader and the count
 * of placed parts are shared by the whole recursion, while the current folder and depth travel as
 * arguments. Refusals leave through Fail as an AssetError naming the top picture.
 */
#include "engine/render/svg_parts.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/content/asset_reader.h"
#include "engine/content/fields.h"
#include "engine/render/svg_size.h"

namespace eng {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Empty pieces are kept: "a//b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result is therefore never empty, which the Composer constructor relies on when it drops the
// last element.
std::vector<std::string> Split(std::string_view s) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= s.size()) {
        size_t slash = s.find('/', at);
        if (slash == std::string_view::npos) slash = s.size();
        out.emplace_back(s.substr(at, slash - at));
        at = slash + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// The end of a tag that starts at `at` (the index just past its '>'), quotes honoured; npos when
// it does not end.
size_t TagEnd(std::string_view s, size_t at) {
    // Holds the quote that opened the current value, or 0 outside one, so that a '>' or the other
    // kind of quote inside a value does not end the tag.
    char quote = 0;
    for (size_t i = at; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

struct Attribute {
    std::string name, value;
};

// The attributes of a tag's text between its name and its closing '>' or "/>".
bool ReadAttributes(std::string_view s, std::vector<Attribute>& out) {
    size_t i = 0;
    while (true) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        // Success means running out of text between two attributes. A name without a value, or a
        // value that is unquoted or never closed, returns false, which Use turns into an error.
        if (i >= s.size()) return true;
        size_t nameStart = i;
        while (i < s.size() && !IsSpace(s[i]) && s[i] != '=') ++i;
        std::string name(s.substr(nameStart, i - nameStart));
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || s[i] != '=') return false;
        ++i;
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
        char quote = s[i++];
        size_t valueEnd = s.find(quote, i);
        if (valueEnd == std::string_view::npos) return false;
        out.push_back({std::move(name), std::string(s.substr(i, valueEnd - i))});
        i = valueEnd + 1;
    }
}

// Text from the file, fit for a one-line error: control characters blanked, long text cut.
std::string OneLine(std::string_view s) {
    constexpr size_t kMost = 200;
    std::string out(s.substr(0, kMost));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (s.size() > kMost) out += "...";
    return out;
}

// An attribute's value fit to stand between double quotes, whichever quotes it came in.
std::string Quoted(const std::string& value) {
    std::string out;
    // A value that came in single quotes may hold a double quote, which would end the attribute
    // early in the group tag that Use writes.
    for (char c : value) out += c == '"' ? std::string("&quot;") : std::string(1, c);
    return out;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "40" and "1e3" pass, "10px" fails. Use writes x and y as
    // they stand into a translate().
    return end == s.c_str() + s.size();
}

class Composer {
public:
    Composer(const std::string& path, const SvgPartReader& read) : top_(path), read_(read) {
        absolute_ = !path.empty() && path[0] == '/';
        std::vector<std::string> segs = Split(absolute_ ? std::string_view(path).substr(1) : std::string_view(path));
        segs.pop_back();  // the file's own name
        size_t art = segs.size();  // without an art folder, the picture's own folder
        // Searches from the end for the nearest "art". For "/game/art/ui/menu.svg" the folders are
        // game, art and ui, so art becomes 2, root_ holds game and art, and under_ holds ui.
        // Without such a folder under_ stays empty, and a leading ".." in a part's path is
        // refused.
        for (size_t i = segs.size(); i-- > 0;)
            if (segs[i] == "art") {
                art = i + 1;
                break;
            }
        root_.assign(segs.begin(), segs.begin() + long(art));
        under_.assign(segs.begin() + long(art), segs.end());
    }

    std::string Compose(std::string_view svg) { return Place(svg, under_, top_, 0); }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw AssetError("sprite " + top_ + ": " + why);
    }

    // svg (the file `file`, in folder `dir` under the root) with its parts placed.
    std::string Place(std::string_view svg, const std::vector<std::string>& dir, const std::string& file, int depth) {
        if (svg.find("<use") == std::string_view::npos) {
            Check(svg.size());
            return std::string(svg);
        }
        std::string out;
        size_t at = 0;
        while (at < svg.size()) {
            size_t lt = svg.find('<', at);
            if (lt == std::string_view::npos) break;
            if (svg.substr(lt, 4) == "<!--") {  // a comment keeps what it says
                size_t end = svg.find("-->", lt + 4);
                end = end == std::string_view::npos ? svg.size() : end + 3;
                out.append(svg.substr(at, end - at));
                at = end;
                continue;
            }
            // The character after the name is tested too, so that a longer element name starting
            // with the same letters is not taken for a use.
            bool isUse = svg.substr(lt, 4) == "<use" && lt + 4 < svg.size() &&
                         (IsSpace(svg[lt + 4]) || svg[lt + 4] == '/' || svg[lt + 4] == '>');
            size_t end = TagEnd(svg, lt + 1);
            if (end == std::string_view::npos) break;  // the rasteriser judges the broken rest
            if (!isUse) {
                out.append(svg.substr(at, end - at));
                at = end;
                continue;
            }
            out.append(svg.substr(at, lt - at));
            // end is one past the '>', so end - 2 is the character before it. In a self-closing
            // tag of 12 characters, inside gets 12 - 4 - 2 = 6 of them: what stands between the
            // name and the slash.
            bool closed = svg[end - 2] == '/';
            std::string_view inside = svg.substr(lt + 4, end - lt - 4 - (closed ? 2 : 1));
            size_t after = end;
            if (!closed) {  // <use ...></use>: nothing inside it is drawn
                size_t close = svg.find("</use>", end);
                if (close == std::string_view::npos) Fail("in " + file + ", a <use> is never closed");
                after = close + 6;
            }
            out += Use(inside, dir, file, depth, svg.substr(lt, end - lt));
            // Testing after each part stops a picture that multiplies its parts before the whole
            // text has been built.
            Check(out.size());
            at = after;
        }
        out.append(svg.substr(std::min(at, svg.size())));
        Check(out.size());
        return out;
    }

    std::string Use(std::string_view inside, const std::vector<std::string>& dir, const std::string& file, int depth,
                    std::string_view whole) {
        std::vector<Attribute> attrs;
        if (!ReadAttributes(inside, attrs)) Fail("in " + file + ", cannot read the attributes of " + OneLine(whole));
        std::string href, x = "0", y = "0", transform, kept;
        std::string shown;  // href as an error shows it
        // For href, x, y and transform the last one written wins. Width and height are dropped,
        // and the remaining attributes, such as fill or opacity, move to the group.
        for (const auto& a : attrs) {
            if (a.name == "href" || a.name == "xlink:href") href = a.value;
            else if (a.name == "x") x = a.value;
            else if (a.name == "y") y = a.value;
            else if (a.name == "transform") transform = a.value;
            else if (a.name != "width" && a.name != "height") kept += " " + a.name + "=\"" + Quoted(a.value) + "\"";
        }
        if (!EndsWith(href, ".svg")) return std::string(whole);  // not a part: left as it was
        shown = OneLine(href);
        if (!IsNumber(x) || !IsNumber(y)) Fail("in " + file + ", the part " + shown + " has an x or y that is not a number");
        if (++parts_ > kMaxSvgParts) Fail("places more than " + std::to_string(kMaxSvgParts) + " parts");
        // The top picture has depth 0 and its parts land at depth 1, so a fourth level is accepted
        // and a fifth fails. This test and the count come before the read, so a part that names
        // itself stops here.
        if (depth + 1 > kMaxSvgPartDepth)
            Fail("parts nest deeper than " + std::to_string(kMaxSvgPartDepth) + " at " + shown +
                 " in " + file + " (a part that holds itself?)");
        std::vector<std::string> partDir = dir;
        if (href[0] == '/' || href.find('\\') != std::string::npos || href.find(':') != std::string::npos)
            Fail("in " + file + ", the part " + shown + " is not a relative path");
        std::vector<std::string> segs = Split(href);
        // From folder ui, "../cast/head.svg" pops ui, then pushes cast and head.svg. With one more
        // ".." in front, partDir would already be empty and the part is refused.
        for (size_t i = 0; i < segs.size(); ++i) {
            const std::string& s = segs[i];
            if (s.empty()) Fail("in " + file + ", the part " + shown + " has an empty folder name");
            if (s == ".") continue;
            if (s == "..") {
                if (partDir.empty()) Fail("in " + file + ", the part " + shown + " lies outside the art folder");
                partDir.pop_back();
                continue;
            }
            partDir.push_back(s);
        }
        std::vector<std::string> fullSegs = root_;
        fullSegs.insert(fullSegs.end(), partDir.begin(), partDir.end());
        std::string full = (absolute_ ? "/" : "") + Join(fullSegs);
        std::string bytes;
        try {
            bytes = read_(full);
        } catch (const AssetError& e) {
            Fail("in " + file + ", the part " + shown + " cannot be read (" + OneLine(e.what()) + ")");
        }
        // Only the error is used: a part must state a valid size as a picture does, though that
        // size has no bearing on where it lands.
        SvgSize size = ReadSvgSize(bytes);
        if (!size.error.empty()) Fail("the part " + OneLine(full) + ": " + size.error);
        size_t open = bytes.find("<svg");
        size_t tagEnd = open == std::string::npos ? open : TagEnd(bytes, open + 1);
        if (tagEnd == std::string::npos) Fail("the part " + OneLine(full) + ": its root tag does not end");
        std::string_view body;
        // A root that closes itself leaves body empty. Otherwise the last closing tag counts, so
        // svg elements nested in the drawing stay whole. Attributes of the part's root tag, its
        // viewBox included, are not carried over.
        if (bytes[tagEnd - 2] != '/') {
            size_t close = bytes.rfind("</svg>");
            if (close == std::string::npos || close < tagEnd) Fail("the part " + OneLine(full) + ": its root tag is never closed");
            body = std::string_view(bytes).substr(tagEnd, close - tagEnd);
        }
        // The last segment ends in ".svg", so it was pushed as a name above. Taking it off leaves
        // the part's own folder, from which its nested parts are resolved.
        partDir.pop_back();
        // The translation stands last and so applies first: with x 40, y 10 and scale(0.5), the
        // part's origin lands at (20, 5), the offset being scaled along with the drawing.
        std::string placed = "<g" + kept + " transform=\"" + (transform.empty() ? "" : transform + " ") + "translate(" +
                             x + " " + y + ")\">";
        placed += Place(body, partDir, OneLine(full), depth + 1);
        placed += "</g>";
        return placed;
    }

    void Check(size_t bytes) const {
        if (bytes > kMaxSvgComposedBytes)
            Fail("grows past " + std::to_string(kMaxSvgComposedBytes) + " bytes with its parts");
    }

    std::string top_;
    bool absolute_ = false;
    std::vector<std::string> root_, under_;  // the art folder, and the picture's folder under it
    const SvgPartReader& read_;
    int parts_ = 0;
};

}  // namespace

std::string ComposeSvg(std::string_view svg, const std::string& path, const SvgPartReader& read) {
    if (svg.find("<use") == std::string_view::npos) return std::string(svg);
    return Composer(path, read).Compose(svg);
}

std::string ReadComposedSvg(const std::string& path) {
    // The lambda becomes a temporary SvgPartReader that lives until ComposeSvg returns, which
    // covers the reference the Composer keeps.
    return ComposeSvg(AssetReader::Read(path), path, [](const std::string& p) { return AssetReader::Read(p); });
}

}  // namespace eng
