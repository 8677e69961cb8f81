// Saves in a browser: the settings store writes its file into the page's file system, which lives
// in memory; only a store into the browser's lasting storage (IndexedDB) keeps it past a reload.
// A store puts every changed file in one transaction, so a page closed during one keeps the store
// before it whole. This keeps the order: each flush is followed by a store that includes it; stores
// never overlap (one asked for meanwhile starts when the running one ends); and the game does not go
// on past a flush until it is stored, unless storing takes longer than kMaxHoldSeconds (storage
// that never answers must not freeze the game; the store still completes when it can).
#pragma once
#include <cstdint>

namespace eng {

class SaveSync {
public:
    static constexpr double kMaxHoldSeconds = 2.0;

    // After a frame, with the count of flushes so far and the time: true when a store must start
    // now (the caller then calls Stored when it ends).
    bool AfterFrame(uint64_t flushes, double now) {
        if (flushes != seen_) {
            seen_ = flushes;
            if (!wanted_ && !storing_) since_ = now;
            wanted_ = true;
        }
        if (!wanted_ || storing_) return false;
        wanted_ = false;
        storing_ = true;
        return true;
    }
    // The running store ended; ok when its files are in lasting storage.
    void Stored(bool ok, double now) {
        storing_ = false;
        if (!ok) ++failures_;
        since_ = now;  // a store asked for meanwhile holds from now
    }
    // Whether the game waits for a flush to be stored.
    bool Holding(double now) const { return (storing_ || wanted_) && now - since_ < kMaxHoldSeconds; }
    bool Storing() const { return storing_; }
    int Failures() const { return failures_; }

private:
    uint64_t seen_ = 0;
    bool wanted_ = false;
    bool storing_ = false;
    double since_ = 0;
    int failures_ = 0;
};

}  // namespace eng
