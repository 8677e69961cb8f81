// The program's command line (see README). Parsing is separate from main() so that it can be tested.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_mode.h"

namespace app {

struct Screenshot {
    double time = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    AutoplayMode autoplay = AutoplayMode::Off;
    bool logTime = false;
    bool help = false;
    unsigned long long seed = 1;
    std::optional<int> scene;
    std::string settingsPath;   // "" = the per-user data folder
    std::string contentDir;     // "" = the default search
    std::string inputScript;
    double seconds = -1;        // < 0: no limit
    std::string until;
    std::vector<Screenshot> screenshots;
};

// Parses argv. On a bad command line returns nullopt and sets error to a one-line reason.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
