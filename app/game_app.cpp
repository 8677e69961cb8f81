#include "app/game_app.h"

#include "app/game_run.h"

namespace app {

int RunGame(const Options& o) {
    GameRun run(o);
    if (!run.Start()) return run.ExitCode();
    while (run.Frame()) {
    }
    return run.Finish();
}

}  // namespace app
