/*
 * Expands one 64-bit seed into four words of state and steps that state once per draw. Both ranges
 * and Value take their bits from Next, so integer and float draws advance one shared sequence.
 */
#include "engine/core/random.h"

namespace eng {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::Next() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    // An empty range returns before Next is called, so the sequence does not advance.
    if (hi <= lo) return lo;
    // Subtracting in 64 bits avoids int overflow: INT_MIN to INT_MAX gives 4294967295.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1, so that both 0 and 1 can come out.
    return float(double(Next() >> 40) / double((1u << 24) - 1));
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

}  // namespace eng
