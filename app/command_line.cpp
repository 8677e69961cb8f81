#include "app/command_line.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

template <class T>
bool ParseInteger(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* Usage() {
    return "usage: dreary-days [--headless] [--seed N] [--scene N] [--settings PATH] [--content DIR]\n"
           "                   [--input FILE] [--autoplay[=skip|lose]] [--seconds S] [--until TEXT]\n"
           "                   [--screenshot T:PATH]... [--log-time]\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = AutoplayMode::Real;
        else if (a == "--autoplay=skip") o.autoplay = AutoplayMode::Skip;
        else if (a == "--autoplay=lose") o.autoplay = AutoplayMode::Lose;
        else if (a.rfind("--autoplay=", 0) == 0) {
            error = "--autoplay= wants skip or lose, not '" + a.substr(11) + "'";
            return std::nullopt;
        }
        else if (a == "--log-time") o.logTime = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInteger(v, o.seed)) { error = "--seed wants a whole number, not '" + v + "'"; return std::nullopt; }
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            int n;
            if (!ParseInteger(v, n) || n < 0) { error = "--scene wants a scene number, not '" + v + "'"; return std::nullopt; }
            o.scene = n;
        } else if (a == "--settings") {
            if (!value(o.settingsPath)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) { error = "--seconds wants a number of seconds, not '" + v + "'"; return std::nullopt; }
        } else if (a == "--until") {
            if (!value(o.until)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            size_t colon = v.find(':');
            Screenshot s;
            if (colon == std::string::npos || !ParseDouble(v.substr(0, colon), s.time) || s.time < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot wants T:PATH, not '" + v + "'";
                return std::nullopt;
            }
            s.path = v.substr(colon + 1);
            o.screenshots.push_back(s);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
