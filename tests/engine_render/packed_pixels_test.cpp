// Packed pixels: every picture comes back byte for byte, flat art packs small, and a picture that
// runs cannot shrink enough is left as it is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/render/packed_pixels.h"

using eng::PackedPixels;

namespace {

// The caller owns the returned surface and must free it. Each row is found through pitch, because
// SDL may pad a row beyond its w * 4 bytes.
SDL_Surface* Picture(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
    return s;
}

// A null surface never matches, not even another null one. Only w * 4 bytes of each row are
// compared, so differing padding cannot fail a test; this holds for 32-bit formats only.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0)
            return false;
    return true;
}

// Unsigned arithmetic wraps by definition, so the same cell gives the same value on each run and a
// failure can be repeated.
uint32_t Hash(int x, int y) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    return h * 0x5bd1e995u;
}

TEST(PackedPixels, ComesBackExactlyAndFlatArtPacksSmall) {
    struct Case {
        const char* name;
        int w, h;
        std::function<uint32_t(int, int)> pixel;
        // Upper limit for Bytes(). The snow is 540 * 960 * 4 = 2073600 bytes raw and may take a
        // twentieth, 103680. The slanted edge gets a quarter, since its boundary moves 5/3 pixels
        // per row and no row equals the one above.
        size_t atMostBytes;
    };
    const Case cases[] = {
        {"one colour", 540, 960, [](int, int) { return 0xFFF36565u; }, 960 * 4 + 16},
        {"stripes across", 300, 200, [](int, int y) { return y % 7 < 3 ? 0xFF2A2C2Eu : 0x00000000u; }, 300 * 200 * 4 / 20},
        // The TV's snow: cells of 12 pixels, each row of cells repeated 12 times.
        {"snow in cells", 540, 960, [](int x, int y) { return Hash(x / 12, y / 12) & 1 ? 0xFF3A3C3Eu : 0xFFF2F0E6u; }, 540 * 960 * 4 / 20},
        {"edge of a shape", 257, 129, [](int x, int y) { return x * 3 < y * 5 ? 0xFFFFFFFFu : 0x00FFFFFFu; }, 257 * 129 * 4 / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = Picture(c.w, c.h, c.pixel);
        auto packed = PackedPixels::Pack(s);
        ASSERT_TRUE(packed);
        EXPECT_LE(packed->Bytes(), c.atMostBytes);
        EXPECT_EQ(packed->Width(), c.w);
        EXPECT_EQ(packed->Height(), c.h);
        SDL_Surface* back = packed->Unpack();
        EXPECT_TRUE(SamePixels(s, back));
        // In bands (as textures are filled), also where a band ends inside a run of like rows.
        for (int rows : {1, 7, 64, c.h + 5}) {
            // Wipes the previous pass with a colour no case uses, so a row that the bands skip
            // shows up as a difference.
            SDL_FillRect(back, nullptr, 0x12345678u);
            int next = 0;
            // The callback's rows are packed tightly, c.w pixels apart, while the surface's rows
            // are pitch bytes apart, hence the copy row by row.
            packed->UnpackInBands(rows, [&](int y, int n, const uint32_t* pixels) {
                // Bands must arrive from the top without gap or overlap: each starts where the
                // last one ended.
                EXPECT_EQ(y, next);
                next = y + n;
                for (int i = 0; i < n; ++i)
                    std::memcpy(static_cast<uint8_t*>(back->pixels) + (y + i) * back->pitch, pixels + size_t(i) * size_t(c.w),
                                size_t(c.w) * 4);
            });
            // Holds for c.h + 5 too, so a band taller than the picture must be cut at its last
            // row.
            EXPECT_EQ(next, c.h);
            EXPECT_TRUE(SamePixels(s, back)) << "bands of " << rows;
        }
        SDL_FreeSurface(back);
        SDL_FreeSurface(s);
    }
}

TEST(PackedPixels, APictureThatWouldNotShrinkEnoughIsLeftAsItIs) {
    // Neighbouring pixels and rows are unrelated here, so there is no repetition to pack.
    SDL_Surface* noise = Picture(200, 100, [](int x, int y) { return Hash(x, y); });
    EXPECT_FALSE(PackedPixels::Pack(noise));
    SDL_FreeSurface(noise);
    SDL_Surface* dot = Picture(1, 1, [](int, int) { return 0x80102030u; });  // nothing to gain
    EXPECT_FALSE(PackedPixels::Pack(dot));
    SDL_FreeSurface(dot);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(PackedPixels::Pack(other));  // only the sprites' own format
    SDL_FreeSurface(other);
    EXPECT_FALSE(PackedPixels::Pack(nullptr));
}

}  // namespace
