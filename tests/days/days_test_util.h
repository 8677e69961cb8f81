// What the day-scene tests share: the day cutscene files, the proposed full scene list, their JSON,
// and a reader who clicks through text the way a person would.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/text.h"
#include "harness/game_harness.h"
#include "harness/root_games.h"

namespace days_test {

inline std::string ContentPath(const std::string& relative) { return std::string(DD_CONTENT_DIR) + "/" + relative; }

// "scenes/day_....json" for every day cutscene in the content, sorted.
inline std::vector<std::string> DayScenes() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(ContentPath("scenes"))) {
        std::string name = e.path().filename().string();
        if (name.rfind("day_", 0) == 0 && e.path().extension() == ".json") out.push_back("scenes/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(ContentPath(relative));
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The component of this type on the template's root object, or null json.
inline nlohmann::json Component(const nlohmann::json& scene, const std::string& type) {
    if (!scene.contains("components")) return {};
    for (auto& c : scene["components"])
        if (c.value("type", "") == type) return c;
    return {};
}

// How many rows the real text box needs for a line (the shipped font at the box's width).
inline int BoxRows(eng::Text* text, const std::string& line) {
    std::string kept = text->text;
    text->text = "Ag";
    float one = text->PreferredHeight();
    text->text = line;
    float all = text->PreferredHeight();
    text->text = kept;
    return one > 0 ? int(all / one + 0.5f) : 0;
}

struct OrderEntry {
    int number = -1;
    std::string file;  // "day_1_keys.json", relative to scenes/
};

// The scene list the game plays: the sequencer's `Games` in content/root.json, scene number = index.
// An entry outside scenes/ keeps its whole path; a root that does not parse gives an empty list.
inline std::vector<OrderEntry> FullOrder() {
    std::vector<OrderEntry> out;
    for (std::string file : GamesOfRoot()) {
        if (file.rfind("scenes/", 0) == 0) file.erase(0, 7);
        out.push_back({int(out.size()), file});
    }
    return out;
}

// A reader: waits for each line to be typed out, reads what is left to read (0.3 s plus 50 letters
// a second: most of it was read while it was typed), then taps. Taps that are not about text (a roach room's light) come after 0.3 s.
// Steps until cond holds; false on timeout.
template <class Cond>
bool ReadUntil(GameHarness& h, Cond cond, double maxSeconds) {
    double end = h.Time() + maxSeconds;
    std::string last;
    double stableSince = h.Time();
    while (h.Time() < end) {
        if (cond()) return true;
        std::string shown = h.ShownText();
        if (shown != last) {
            last = shown;
            stableSince = h.Time();
        }
        double pause = 0.3 + double(shown.size()) / 50.0;
        // A line still being typed changes every 0.04 s; 0.2 s without change means it is whole.
        if (h.CatcherWaits() && h.Time() - stableSince >= std::max(pause, 0.2)) {
            h.Tap({0, 0});
            h.Step(2);
            stableSince = h.Time();
        } else {
            h.Step();
        }
    }
    return cond();
}

}  // namespace days_test
