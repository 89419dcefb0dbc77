/*
 * Works out where data, configuration and assets live, and checks that places can be written to.
 * The default directories are only computed from the environment; the caller prepares one and
 * passes it to SetDataDirectory, which stores it unchecked. The data and assets directories are
 * process-wide values that the getters return by reference, so a later set changes what an earlier
 * reference shows.
 */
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

std::filesystem::path& Assets() {
    // Relative, so until it is set it resolves against the working directory.
    static std::filesystem::path dir = "assets";
    return dir;
}
}  // namespace

namespace {
// A relative value would put the data wherever the game happens to be started.
std::optional<std::filesystem::path> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
    return std::filesystem::path(value);
}
}  // namespace

std::optional<std::filesystem::path> Paths::DefaultDataDirectory() {
    if (auto xdg = AbsoluteVariable("XDG_DATA_HOME")) return *xdg / "microbes";
    if (auto home = AbsoluteVariable("HOME")) return *home / ".local" / "share" / "microbes";
    return std::nullopt;
}

std::optional<std::filesystem::path> Paths::DefaultConfigDirectory() {
    if (auto xdg = AbsoluteVariable("XDG_CONFIG_HOME")) return *xdg / "microbes";
    if (auto home = AbsoluteVariable("HOME")) return *home / ".config" / "microbes";
    return std::nullopt;
}

bool Paths::CheckWritableFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Links are followed, so the target is what gets judged. The error code keeps this from
    // throwing; a missing file simply gives a status that does not exist.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) {
            error = "it is not a file";
            return false;
        }
        if (::access(file.c_str(), W_OK) != 0) {
            error = "the file is not writable";
            return false;
        }
        return true;
    }
    // A bare name such as "save.txt" has an empty parent, which would fail the folder test, so the
    // working directory stands in.
    const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(parent, ec)) {
        error = "there is no folder " + parent.string();
        return false;
    }
    // Creating an entry in a folder takes search permission as well as write permission.
    if (::access(parent.c_str(), W_OK | X_OK) != 0) {
        error = "the folder " + parent.string() + " is not writable";
        return false;
    }
    return true;
}

bool Paths::PrepareDirectory(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec)) {
        if (!std::filesystem::is_directory(dir, ec)) {
            error = "data directory " + dir.string() + " is not a directory";
            return false;
        }
    } else if (!std::filesystem::create_directories(dir, ec) || ec) {
        // create_directories can return false without setting an error, so the message needs a
        // text for that case.
        error = "data directory " + dir.string() +
                " could not be created: " + (ec ? ec.message() : std::string("unknown error"));
        return false;
    }
    // Checked for new directories too, since the process's umask can take away permissions at
    // creation.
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

std::optional<std::filesystem::path> Paths::ExecutablePath() {
    std::error_code ec;
    // The link is provided by Linux's /proc; where it cannot be read, the error code turns the
    // failure into nullopt instead of an exception.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::nullopt;
    return self;
}

void Paths::SetAssetsDirectory(std::filesystem::path dir) {
    Assets() = std::move(dir);
}

const std::filesystem::path& Paths::assetsDirectory() {
    return Assets();
}

}  // namespace engine
