#pragma once

#include <string>

namespace testsupport {

// Runs the real executable with its output discarded and returns its exit status.
int RunApp(const std::string& args);

struct AppRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};
// Runs it with the environment settings given before it (e.g. "HOME=/x ") and keeps its output.
AppRun RunAppWithOutput(const std::string& args, const std::string& environment = "");
// Runs a shell command line and keeps its output.
AppRun RunCommand(const std::string& command);

}  // namespace testsupport
