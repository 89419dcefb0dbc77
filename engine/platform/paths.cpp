#include "engine/platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
std::filesystem::path& Current() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::optional<std::filesystem::path> Paths::DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "microbes";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "microbes";
    return std::nullopt;
}

bool Paths::PrepareDirectory(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec)) {
        if (!std::filesystem::is_directory(dir, ec)) {
            error = "data directory " + dir.string() + " is not a directory";
            return false;
        }
    } else if (!std::filesystem::create_directories(dir, ec) || ec) {
        error = "data directory " + dir.string() +
                " could not be created: " + (ec ? ec.message() : std::string("unknown error"));
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "data directory " + dir.string() + " is not writable";
        return false;
    }
    return true;
}

void Paths::SetDataDirectory(std::filesystem::path dir) {
    Current() = std::move(dir);
}

const std::filesystem::path& Paths::dataDirectory() {
    return Current();
}

}  // namespace engine
