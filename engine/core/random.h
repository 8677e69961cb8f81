// The seeded random source. Same seed, same sequence, on every machine (no std distributions).
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Integer in [lo, hi): the top is excluded; returns lo when hi <= lo.
    int Range(int lo, int hi);
    // Float in [lo, hi]: both ends included.
    float Range(float lo, float hi);
    // Float in [0, 1].
    float Value();

private:
    uint64_t s_[4];
};

}  // namespace eng
