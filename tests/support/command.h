#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

struct CommandRun {
    int status = -1;     // the exit status; -1 when the command did not exit by itself
    std::string output;  // stdout and stderr together
};

// Runs a shell command line and keeps its output.
CommandRun RunCommand(const std::string& command);

// The path in single quotes, for a shell command line.
std::string Quoted(const std::filesystem::path& path);

}  // namespace testsupport
