#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the game's assets are looked for, in order. A folder given with --assets is the only
// place; otherwise the installed layout (share/microbes/assets beside bin/, relative to the
// executable's folder) and then an assets folder beside the executable, as the build tree
// has it. Empty when the executable's own place can't be told.
std::vector<std::filesystem::path> AssetsCandidates(const std::string& preferred);

// The first candidate that is a folder; nullopt when none is.
std::optional<std::filesystem::path> FindAssets(const std::vector<std::filesystem::path>& candidates);

}  // namespace app
