// The scene list the game plays, read from the file the game reads: the sequencer's `Games` in
// content/root.json, scene number = index ("scenes/pill_easy.json"; "" where an entry is no path).
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifndef DD_CONTENT_DIR
#define DD_CONTENT_DIR "content"
#endif

// Empty when the root is missing, does not parse or has no sequencer with a Games list.
inline std::vector<std::string> GamesOfRoot(const std::string& root = "root.json") {
    std::ifstream in(std::string(DD_CONTENT_DIR) + "/" + root);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
        const nlohmann::json& o = *todo.back();
        todo.pop_back();
        if (!o.is_object()) continue;
        if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
            for (const auto& c : *cs)
                if (c.is_object() && c.value("type", "") == "SceneHandler_new" && c.contains("Games") && c["Games"].is_array()) {
                    std::vector<std::string> out;
                    for (const auto& g : c["Games"]) out.push_back(g.is_string() ? g.get<std::string>() : "");
                    return out;
                }
        if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
            for (const auto& child : *ch) todo.push_back(&child);
    }
    return {};
}
