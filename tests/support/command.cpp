/*
 * Runs a shell command for a test through a pipe and folds its exit status and output into one
 * value.
 */
#include "tests/support/command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so the quoting ends, adds an escaped
    // quote and starts again: a'b becomes 'a'\''b'.
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace testsupport
