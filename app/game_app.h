#pragma once

#include "app/command_line.h"

namespace app {

// Sets up the data directory, the stored preferences and the content, then runs the
// frame loop until the run ends. Returns the process exit status.
int RunGame(const AppOptions& options);

}  // namespace app
