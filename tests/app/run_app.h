#pragma once

#include <string>

namespace testsupport {

// Runs the real executable with its output discarded and returns its exit status.
int RunApp(const std::string& args);

}  // namespace testsupport
