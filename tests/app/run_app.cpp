#include "tests/app/run_app.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {
int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

int RunApp(const std::string& args) {
    std::string command = std::string(MICROBES_APP_PATH) + " " + args + " >/dev/null 2>&1";
    return ExitStatus(std::system(command.c_str()));
}

AppRun RunAppWithOutput(const std::string& args, const std::string& environment) {
    return RunCommand(environment + MICROBES_APP_PATH + " " + args);
}

AppRun RunCommand(const std::string& command) {
    AppRun run;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    run.status = ExitStatus(pclose(pipe));
    return run;
}

}  // namespace testsupport
