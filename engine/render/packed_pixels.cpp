/*
 * Turns a 32-bit surface into one flat stream of words and back. Pack appends the rows top to
 * bottom and gives up once the stream outgrows its limit. The stream has no row index, so
 * UnpackRow must run from the first row down, each call starting at the offset the last one
 * returned.
 */
#include "engine/render/packed_pixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {

std::unique_ptr<PackedPixels> PackedPixels::Pack(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return nullptr;
    auto p = std::unique_ptr<PackedPixels>(new PackedPixels());
    p->w_ = s->w;
    p->h_ = s->h;
    // Counted in words, one per pixel: 100 x 100 pixels allow 2500, and fewer than 4 pixels allow
    // none, so Pack returns null.
    const size_t limit = size_t(s->w) * size_t(s->h) / kMinGain;
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    const auto* base = static_cast<const uint8_t*>(s->pixels);
    const uint32_t* above = nullptr;
    for (int y = 0; y < s->h && p->words_.size() <= limit; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(base + size_t(y) * size_t(s->pitch));
        if (above && std::memcmp(row, above, size_t(s->w) * sizeof(uint32_t)) == 0) {
            p->words_.push_back(kSameRow);
        } else {
            // An index, not a reference, because the push_backs below may reallocate words_.
            const size_t count = p->words_.size();
            p->words_.push_back(0);
            for (int x = 0; x < s->w;) {
                int end = x + 1;
                while (end < s->w && row[end] == row[x]) ++end;
                p->words_.push_back(uint32_t(end - x));
                p->words_.push_back(row[x]);
                ++p->words_[count];
                x = end;
            }
        }
        above = row;
    }
    if (locked) SDL_UnlockSurface(s);
    // The loop tests the limit only between rows, so the last row packed may have passed it.
    if (p->words_.size() > limit) return nullptr;
    p->words_.shrink_to_fit();
    return p;
}

int PackedPixels::UnpackRow(int at, uint32_t* row, const uint32_t* above) const {
    const uint32_t runs = words_[size_t(at++)];
    if (runs == kSameRow) {
        // Pack never writes kSameRow for the first row, so a null above is not read here.
        std::memcpy(row, above, size_t(w_) * sizeof(uint32_t));
        return at;
    }
    // Words 2, 3, A, 1, B write AAAB and move at by 5.
    for (uint32_t r = 0; r < runs; ++r, at += 2) {
        std::fill_n(row, words_[size_t(at)], words_[size_t(at) + 1]);
        row += words_[size_t(at)];
    }
    return at;
}

SDL_Surface* PackedPixels::Unpack() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* base = static_cast<uint8_t*>(s->pixels);
    auto rowAt = [&](int y) { return reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(s->pitch)); };
    for (int y = 0, at = 0; y < h_; ++y) at = UnpackRow(at, rowAt(y), y > 0 ? rowAt(y - 1) : nullptr);
    return s;
}

}  // namespace eng
