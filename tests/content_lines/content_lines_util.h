// What the content-wide tests share: every scene the game plays (root.json's `Games`), the lines a
// scene types into the text box, and a walk over every string a template names.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "days/days_test_util.h"

namespace lines_test {

// Every scene file the game plays, once each, in the order it first plays them ("pill_easy.json").
inline std::vector<std::string> PlayedScenes() {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (auto& e : days_test::FullOrder())
        if (!e.file.empty() && seen.insert(e.file).second) out.push_back(e.file);
    return out;
}

// Calls visit(object path, component) for every component in a template, depth first.
inline void EachComponent(const nlohmann::json& object, const std::string& path,
                          const std::function<void(const std::string&, const nlohmann::json&)>& visit) {
    if (!object.is_object()) return;
    std::string here = path.empty() ? object.value("name", "?") : path + "/" + object.value("name", "?");
    if (object.contains("components") && object["components"].is_array())
        for (auto& c : object["components"]) visit(here, c);
    if (object.contains("children") && object["children"].is_array())
        for (auto& ch : object["children"]) EachComponent(ch, here, visit);
}

// Calls visit(where, text) for every string anywhere in a JSON value.
inline void EachString(const nlohmann::json& v, const std::string& where,
                       const std::function<void(const std::string&, const std::string&)>& visit) {
    if (v.is_string()) visit(where, v.get<std::string>());
    else if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) EachString(v[i], where + "[" + std::to_string(i) + "]", visit);
    else if (v.is_object())
        for (auto& [k, x] : v.items()) EachString(x, where + "." + k, visit);
}

// A line the player reads, with where it stands and how it is shown.
struct Line {
    std::string where;  // "Head/Face StandandardIntroOutro.IntroText[1]"
    std::string text;
    bool boxed = false;  // typed into the text box (intro, outro, message); otherwise a label or a credit page
};

// The fields that hold what a player reads. The text box types the intro/outro sequencer's lines;
// the rest are credit pages, labels and the end screen's words.
inline std::vector<Line> LinesOf(const nlohmann::json& scene) {
    std::vector<Line> out;
    EachComponent(scene, "", [&](const std::string& path, const nlohmann::json& c) {
        std::string type = c.value("type", "");
        auto take = [&](const char* field, bool boxed) {
            if (!c.contains(field)) return;
            EachString(c[field], path + " " + type + "." + field,
                       [&](const std::string& w, const std::string& t) { out.push_back({w, t, boxed}); });
        };
        if (type == "StandandardIntroOutro") {
            for (const char* f : {"IntroText", "OutroWinText", "OutroFailText", "Message"}) take(f, true);
        } else if (type == "Cutscene_Credits") {
            take("Credits", false);
        } else if (type == "EndScreen") {
            take("EndText", false);
            take("Credits", false);
        } else if (type == "TextMesh" || type == "Text") {
            take("Text", false);
        } else if (type == "SensorHint") {
            // The desktop's notes name its keys and mouse; a phone shows only the touch ones.
            take("TouchTiltText", false);
            take("TouchTurnText", false);
        }
    });
    return out;
}

}  // namespace lines_test
