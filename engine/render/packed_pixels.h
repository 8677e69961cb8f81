// PackedPixels: a picture's ARGB pixels as runs of one colour per row, a row like the one above
// in a single word. Flat vector art packs to a few per cent of its size and unpacks at the speed
// of a memory fill, so a picture that waits long before it is drawn can wait small.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace eng {

class PackedPixels {
public:
    // Packs an ARGB8888 surface; null when runs would not make it at least kMinGain times smaller
    // (a photograph, fine noise): such a picture is better kept as it is.
    static std::unique_ptr<PackedPixels> Pack(SDL_Surface* surface);
    // A new ARGB8888 surface with the pixels (the caller frees it), or null when out of memory.
    SDL_Surface* Unpack() const;
    // The pixels a band of up to bandRows rows at a time, top to bottom: to(firstRow, rows, pixels),
    // rows of Width() pixels each, packed tight. Nothing as big as the picture is made.
    template <class To>
    void UnpackInBands(int bandRows, To&& to) const {
        const int rows = std::max(1, bandRows);
        std::vector<uint32_t> band(size_t(rows) * size_t(w_));
        auto row = [&](int i) { return band.data() + size_t(i) * size_t(w_); };
        for (int y = 0, at = 0; y < h_; y += rows) {
            const int n = std::min(rows, h_ - y);
            // A row like the one above may follow the band before's last row, still in place.
            for (int i = 0; i < n; ++i) at = UnpackRow(at, row(i), row(i > 0 ? i - 1 : rows - 1));
            to(y, n, static_cast<const uint32_t*>(band.data()));
        }
    }
    size_t Bytes() const { return words_.size() * sizeof(uint32_t); }
    int Width() const { return w_; }
    int Height() const { return h_; }

    static constexpr size_t kMinGain = 4;

private:
    // Writes the row whose words start at `at` (above: the row before it) and returns where the
    // next row's words start.
    int UnpackRow(int at, uint32_t* row, const uint32_t* above) const;

    int w_ = 0, h_ = 0;
    // Per row: the number of runs, then (length, pixel) for each; or kSameRow alone.
    std::vector<uint32_t> words_;
    static constexpr uint32_t kSameRow = 0xFFFFFFFFu;
};

}  // namespace eng
