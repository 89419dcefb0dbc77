#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every scene by build index and name, and the templates and data assets
// they use. Returns the problems found in the data, one line each naming its file and
// where in it; the game refuses to start on any. Safe to call more than once.
std::vector<std::string> RegisterAll();

}  // namespace content
