/*
 * Lists the places the assets may be in, in order of preference, and picks the first that is a
 * directory; what the folder holds isn't looked at.
 */
#include "app/assets_folder.h"

#include <system_error>

#include "engine/platform/paths.h"

namespace app {

std::vector<std::filesystem::path> AssetsCandidates(const std::string& preferred) {
    if (!preferred.empty()) return {std::filesystem::path(preferred)};
    auto executable = engine::Paths::ExecutablePath();
    if (!executable) return {};
    const std::filesystem::path folder = executable->parent_path();
    return {(folder / MICROBES_INSTALLED_ASSETS).lexically_normal(), folder / "assets"};
}

std::optional<std::filesystem::path> FindAssets(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code ec;
        // With the error_code overload, a candidate that can't be examined counts as no folder and
        // the search goes on, instead of an exception ending it.
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace app
