#include "game_flow/autoplay_hooks.h"

#include <utility>
#include <vector>

namespace autoplay_hooks {

namespace {

struct Entry {
    std::function<bool(const eng::Component&)> matches;
    AutoplayHook hook;
};

// Filled during static initialisation, from every file that registers a hook.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void Add(std::function<bool(const eng::Component&)> matches, AutoplayHook hook) {
    Entries().push_back({std::move(matches), std::move(hook)});
}

const AutoplayHook* Find(const eng::Component& c) {
    for (const Entry& e : Entries())
        if (e.matches(c)) return &e.hook;
    return nullptr;
}

}  // namespace autoplay_hooks
