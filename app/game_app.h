// Runs the game as the command line asks: picks the backend, adds the modules, loads the content and
// drives the frame loop until the player quits or a stop condition holds.
#pragma once
#include "app/command_line.h"

namespace app {

// Returns the process exit status: 0 after a normal stop, 1 for content or start-up errors.
int RunGame(const Options& options);

}  // namespace app
