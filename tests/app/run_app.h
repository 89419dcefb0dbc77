#pragma once

#include <string>

#include "tests/support/command.h"

namespace testsupport {

// Runs the real executable with its output discarded and returns its exit status.
int RunApp(const std::string& args);

// Runs it with the environment settings given before it (e.g. "HOME=/x ") and keeps its output.
CommandRun RunAppWithOutput(const std::string& args, const std::string& environment = "");

}  // namespace testsupport
