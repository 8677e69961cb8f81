/*
 * Turns a string into wrapped lines, and those into one white texture. Layout compares its inputs
 * with the last ones and, when they differ, wraps and measures the lines and marks the texture
 * dirty; Texture does the drawing on the next request, so Layout has to come first. Rasterise puts
 * the lines on one surface, reusing line surfaces from the previous pass, and Upload copies that
 * into a texture that may be larger than the block. A texture is destroyed only while the owner it
 * was made under is alive.
 */
#include "engine/render/text_block.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

int Measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    // A string that cannot be measured counts as 0 wide, so it fits any positive width.
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 sequence starting with this byte.
size_t CharLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A continuation byte or an invalid lead counts as one byte, so callers stepping by this
    // length still move forward.
    return 1;
}

// Splits a word too long for the width into pieces that fit (at least one character each).
void BreakWord(TTF_Font* f, std::string word, float width, std::vector<std::string>& lines, std::string& rest) {
    // Each pass cuts off the longest prefix that fits. With 20 pixels a character and width 50,
    // "abcde" gives the lines "ab" and "cd" and leaves "e" in rest.
    while (Measure(f, word) > width) {
        size_t cut = CharLen(word[0]);
        for (size_t next = cut; next < word.size(); next += CharLen(word[next])) {
            if (Measure(f, word.substr(0, next)) > width) break;
            cut = next;
        }
        // The first character alone reaches the end of the word: it cannot be split, so it stays
        // whole even if too wide.
        if (cut >= word.size()) break;
        lines.push_back(word.substr(0, cut));
        word = word.substr(cut);
    }
    rest = word;
}

// Greedy word wrap of one paragraph (no '\n' inside).
void WrapParagraph(TTF_Font* f, const std::string& para, float width, std::vector<std::string>& lines) {
    if (width <= 0) {
        lines.push_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    // The bound includes size() so that an empty paragraph or a trailing space gets one last pass
    // with an empty word, then ends.
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        i = sp + 1;
        // Runs of spaces yield empty words, so "a  b" wraps as "a b"; only the unwrapped path
        // above keeps spacing as typed.
        if (word.empty()) continue;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (Measure(f, candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // The tail of the broken word becomes the current line, so the next word can still join
        // it.
        BreakWord(f, word, width, lines, line);
    }
    // Pushed even when empty, which gives a blank line its height: "a\n\nb" makes three lines.
    lines.push_back(line);
}

// The text without an unfinished UTF-8 sequence at its end (text typed one byte at a time would
// otherwise flash a replacement glyph for a frame).
std::string CompleteUtf8(const std::string& s) {
    size_t i = s.size();
    size_t back = 0;
    while (i > 0 && back < 4 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    if (i == 0) return s;
    unsigned char lead = static_cast<unsigned char>(s[i - 1]);
    if (lead < 0x80) return s;
    // back + 1 is the number of bytes present. A string ending in E2 82 has 2 of the 3 bytes its
    // lead announces, so both are cut.
    return CharLen(lead) > back + 1 ? s.substr(0, i - 1) : s;
}

float AlignX(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter: return 0.5f;
        case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

}  // namespace

TextBlock::~TextBlock() {
    FreeTexture();
    FreeLines();
}

void TextBlock::FreeTexture() {
    // SDL frees a renderer's textures together with the renderer, so after the owner has expired
    // the pointer is only forgotten, not destroyed again.
    if (texture_ && !texOwner_.expired()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texRenderer_ = nullptr;
    texOwner_.reset();
    capW_ = capH_ = 0;
}

void TextBlock::FreeLines() {
    for (auto& l : lineSurfaces_) SDL_FreeSurface(l.second);
    lineSurfaces_.clear();
}

Vec2 TextBlock::TextureFraction() const {
    if (capW_ <= 0 || capH_ <= 0) return {1, 1};
    // A 100 x 40 block in a 128 x 64 texture gives 0.78125 and 0.625.
    return {float(texW_) / float(capW_), float(texH_) / float(capH_)};
}

void TextBlock::Layout(const std::string& text, const std::shared_ptr<Font>& font, int pixelSize, float wrapWidth,
                       TextAlignment alignment) {
    if (laidOut_ && text == text_ && font == font_ && pixelSize == pixelSize_ && wrapWidth == wrapWidth_ &&
        alignment == alignment_)
        return;
    // A line's surface depends only on its string, font and size, so a new wrap width or alignment
    // can still reuse it.
    if (font != font_ || pixelSize != pixelSize_) FreeLines();
    text_ = text;
    font_ = font;
    pixelSize_ = pixelSize;
    wrapWidth_ = wrapWidth;
    alignment_ = alignment;
    laidOut_ = true;
    texDirty_ = true;
    lines_.clear();
    lineWidths_.clear();
    width_ = height_ = 0;
    TTF_Font* f = font ? font->AtSize(pixelSize) : nullptr;
    // text_ keeps the untrimmed string, since that is what the next call is compared with.
    const std::string shown = CompleteUtf8(text);
    if (!f || shown.empty()) return;
    size_t start = 0;
    while (true) {
        size_t nl = shown.find('\n', start);
        WrapParagraph(f, shown.substr(start, nl == std::string::npos ? std::string::npos : nl - start), wrapWidth, lines_);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (auto& l : lines_) {
        lineWidths_.push_back(Measure(f, l));
        width_ = std::max(width_, float(lineWidths_.back()));
    }
    height_ = float(lines_.size() * size_t(TTF_FontLineSkip(f)));
}

SDL_Texture* TextBlock::Texture(SDL_Renderer* r, const std::shared_ptr<void>& owner) {
    // owner_before false both ways means the same owner, even if a later renderer reuses the old
    // one's address.
    bool sameTarget = texRenderer_ == r && !texOwner_.owner_before(owner) && !owner.owner_before(texOwner_) &&
                      !texOwner_.expired();
    if (!sameTarget) {
        FreeTexture();
        texDirty_ = true;
    }
    if (texDirty_) {
        Rasterise(r);
        texRenderer_ = r;
        texOwner_ = owner;
        texDirty_ = false;
    }
    // The texture may outlive its text for later reuse, so the zero width is what says there is
    // nothing to show.
    return texW_ > 0 ? texture_ : nullptr;
}

namespace {

// Powers of two keep the block's share of the texture exact in floating point, so that its last
// row and column are sampled like the others; the renderer's limit caps them.
int Capacity(int need, int limit) {
    int c = 1;
    while (c < need) c *= 2;
    // With a limit of 1000, a need of 300 gives 512, but 600 stays 600 because 1024 is too large.
    // A limit of 0 means none.
    return limit > 0 && c > limit ? need : c;
}

}  // namespace

bool TextBlock::Upload(SDL_Renderer* r, SDL_Surface* block) {
    if (!texture_ || block->w > capW_ || block->h > capH_) {
        if (texture_ && !texOwner_.expired()) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        // Zeroed so that a failed query leaves both limits at 0, which Capacity takes as no limit.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        capW_ = Capacity(block->w, info.max_texture_width);
        capH_ = Capacity(block->h, info.max_texture_height);
        texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, capW_, capH_);
        if (!texture_) {
            capW_ = capH_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    // Pixels outside this area keep whatever was there before, so drawing must stay within
    // TextureFraction().
    SDL_Rect area{0, 0, block->w, block->h};
    return SDL_UpdateTexture(texture_, &area, block->pixels, block->pitch) == 0;
}

void TextBlock::Rasterise(SDL_Renderer* r) {
    // Cleared first, so that each early return below makes Texture answer null.
    texW_ = texH_ = 0;
    TTF_Font* f = font_ ? font_->AtSize(pixelSize_) : nullptr;
    if (!f || lines_.empty() || height_ <= 0) {
        FreeLines();
        return;
    }
    // Text made only of line breaks has width 0 but a real height; the surface still gets one
    // column.
    int w = std::max(1, int(std::ceil(width_))), h = int(height_), skip = TTF_FontLineSkip(f);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return;
    SDL_FillRect(block, nullptr, 0);
    // Lines are drawn again only when they changed (the font and size are part of the layout: a
    // change there clears the lines).
    std::vector<std::pair<std::string, SDL_Surface*>> kept;
    kept.swap(lineSurfaces_);
    float ax = AlignX(alignment_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        SDL_Surface* line = nullptr;
        for (auto& k : kept)
            if (k.second && k.first == lines_[i]) {
                line = k.second;
                // Taken out of kept, so that a second equal line cannot claim the same surface and
                // the clean-up below does not free it.
                k.second = nullptr;
                break;
            }
        if (!line) line = TTF_RenderUTF8_Blended(f, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        // Copy the glyphs' alpha as it is: blending onto the empty block would darken the edges.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when
        // right-aligned.
        SDL_Rect dst{int(std::lround((w - lineWidths_[i]) * ax)), int(i) * skip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &dst);
        lineSurfaces_.push_back({lines_[i], line});
    }
    for (auto& k : kept)
        if (k.second) SDL_FreeSurface(k.second);
    if (Upload(r, block)) {
        texW_ = w;
        texH_ = h;
    }
    SDL_FreeSurface(block);
}

}  // namespace eng
