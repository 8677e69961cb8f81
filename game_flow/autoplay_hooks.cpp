/*
 * Builds strokes out of queued moves, and keeps two lists, hooks and bots, searched in order of
 * registration so that the first match wins.
 */
#include "game_flow/autoplay_hooks.h"

#include <cmath>
#include <utility>

void AutoplayMoves::Drag(const std::vector<eng::Vec2>& path, double seconds) {
    if (path.empty()) return;
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    Down(path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        double leg = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // Legs of 3 and 1 units over 2 s take 1.5 s and 0.5 s; if all points coincide, time is
        // split evenly, avoiding a division by zero.
        double share = length > 0 ? leg / length : 1.0 / double(path.size() - 1);
        MoveTo(path[i], seconds * share);
    }
    if (path.size() == 1) Wait(seconds);
    Up();
}

void AutoplayMoves::Hold(eng::Vec2 world, double seconds) {
    Down(world);
    Wait(seconds);
    Up();
}

namespace autoplay_hooks {

namespace {

struct Entry {
    Matcher matches;
    AutoplayHook hook;
};

struct BotEntry {
    Matcher matches;
    BotFactory make;
};

// Filled during static initialisation, from every file that registers a hook or a bot.
std::vector<Entry>& Entries() {
    // Built on first use, so registrars can add to it whatever order the files initialise in.
    static std::vector<Entry> entries;
    return entries;
}

std::vector<BotEntry>& Bots() {
    static std::vector<BotEntry> bots;
    return bots;
}

}  // namespace

void Add(Matcher matches, AutoplayHook hook) { Entries().push_back({std::move(matches), std::move(hook)}); }

// The result points into the vector, so a later Add may leave it dangling.
const AutoplayHook* Find(const eng::Component& c) {
    for (const Entry& e : Entries())
        if (e.matches(c)) return &e.hook;
    return nullptr;
}

void AddBot(Matcher matches, BotFactory make) { Bots().push_back({std::move(matches), std::move(make)}); }

std::unique_ptr<AutoplayBot> MakeBot(const eng::Component& c) {
    for (const BotEntry& e : Bots())
        if (e.matches(c)) return e.make();
    return nullptr;
}

}  // namespace autoplay_hooks
