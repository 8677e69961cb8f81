// Dreary Days: the program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "dreary-days: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return app::RunGame(*options);
}
