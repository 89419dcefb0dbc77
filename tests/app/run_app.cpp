/*
 * Starts the built executable through the shell, so arguments with spaces or special characters
 * must arrive already quoted.
 */
#include "tests/app/run_app.h"

#include <sys/wait.h>

#include <cstdlib>

namespace testsupport {

int RunApp(const std::string& args) {
    std::string command = std::string(MICROBES_APP_PATH) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // Gives -1, which no exit code can equal, when the command did not end by exiting.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandRun RunAppWithOutput(const std::string& args, const std::string& environment) {
    return RunCommand(environment + MICROBES_APP_PATH + " " + args);
}

}  // namespace testsupport
