// Finger bookkeeping shared by the SDL backends (desktop and browser).
#pragma once
#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/input/input.h"

namespace eng {

// SDL finger ids are large and per device; the engine wants small ones, lowest free first, so the
// first finger down (the mouse, on a desktop) is finger 0 and drives the pointer.
class FingerIds {
public:
    int Down(SDL_TouchID t, SDL_FingerID f) {
        int id = 0;
        while (std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id; })) ++id;
        slots_.push_back({t, f, id});
        return id;
    }
    int Find(SDL_TouchID t, SDL_FingerID f) const {
        for (auto& s : slots_)
            if (s.touch == t && s.finger == f) return s.id;
        return -1;
    }
    int Up(SDL_TouchID t, SDL_FingerID f) {
        int id = Find(t, f);
        std::erase_if(slots_, [&](const Slot& s) { return s.touch == t && s.finger == f; });
        return id;
    }

private:
    struct Slot {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    std::vector<Slot> slots_;
};

// SDL's renderer rewrites finger events to its viewport and clamps them to the window's edges, but
// a drag that leaves the window must keep going. Our event watch, added before the renderer's, sees
// each finger event first and keeps its real coordinates until the event is taken from the queue.
// Finger events may be sent from another thread (Android), hence the lock.
class RawFingers {
public:
    void Keep(const SDL_TouchFingerEvent& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kept_.size() >= kMaxKept) kept_.pop_front();
        kept_.push_back(f);
    }
    // The coordinates the event had when it was sent; the event's own when it is not known.
    SDL_FPoint Take(const SDL_TouchFingerEvent& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->type == f.type && it->timestamp == f.timestamp && it->touchId == f.touchId && it->fingerId == f.fingerId) {
                SDL_FPoint p{it->x, it->y};
                kept_.erase(kept_.begin(), it + 1);  // older ones were dropped on the way
                return p;
            }
        return SDL_FPoint{f.x, f.y};
    }

private:
    static constexpr size_t kMaxKept = 256;
    std::mutex mutex_;
    std::deque<SDL_TouchFingerEvent> kept_;
};

// One finger event to the engine's touches, at `at` (screen pixels, y up), with small ids.
inline void FeedFinger(Input& input, FingerIds& ids, const SDL_TouchFingerEvent& f, Vec2 at) {
    if (f.type == SDL_FINGERDOWN) {
        if (ids.Find(f.touchId, f.fingerId) >= 0) return;
        input.FeedTouchDown(ids.Down(f.touchId, f.fingerId), at);
    } else if (f.type == SDL_FINGERMOTION) {
        int id = ids.Find(f.touchId, f.fingerId);
        if (id >= 0) input.FeedTouchMove(id, at);
    } else {
        int id = ids.Up(f.touchId, f.fingerId);
        if (id >= 0) input.FeedTouchUp(id, at);
    }
}

}  // namespace eng
