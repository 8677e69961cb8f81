// Dreary Days: the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/game_run.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {

// The browser owns the loop: it calls us once per animation frame, and the run lives as long as
// the page.
app::GameRun* gRun = nullptr;

void WebFrame() {
    if (gRun->Frame()) return;
    emscripten_cancel_main_loop();
    const int code = gRun->Finish();
    EM_ASM({ if (Module.ddEnded) Module.ddEnded($0); }, code);
}

}  // namespace
#endif

#if defined(__GLIBC__)
#include <malloc.h>

namespace {
constexpr int kHeaps = 2;  // see main
}  // namespace
#endif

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
#if defined(__EMSCRIPTEN__)
    if (!options->headless) {
        gRun = new app::GameRun(*options);
        if (!gRun->Start()) {
            EM_ASM({ if (Module.ddEnded) Module.ddEnded($0); }, gRun->ExitCode());
            return gRun->ExitCode();
        }
        emscripten_set_main_loop(WebFrame, 0, 1);
        return 0;
    }
#else
    if (!options->headless) {
#if defined(__GLIBC__)
        // Two heaps, the main thread's and one for the loader and the picture workers: a heap of
        // each thread's own keeps what that thread freed, a megabyte or more that nothing reuses.
        mallopt(M_ARENA_MAX, kHeaps);
#endif
        // The window's game ends with the process: the run is never torn down (SaveForExit).
        auto* run = new app::GameRun(*options);
        if (!run->Start()) {
            const int code = run->ExitCode();
            delete run;
            return code;
        }
        while (run->Frame()) {
        }
        const int code = run->Finish();
        run->SaveForExit();
        std::_Exit(code);
    }
#endif
    return app::RunGame(*options);
}
