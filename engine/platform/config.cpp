/*
 * Looks settings up by key: values set in code come first, then environment variables, then the
 * settings file. The sources stay separate in one process-wide state, so loading a file again
 * leaves values from Set alone. Values are kept as text and turned into numbers only when read.
 */
#include "engine/platform/config.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
struct ConfigState {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> file;
    std::map<std::string, std::string, std::less<>> set;
    bool environment = true;
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

// Returns a view into the caller's text, valid only as long as that text is. Dropping '\r' copes
// with Windows line ends.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
}  // namespace

// "audio.volume" becomes MICROBES_AUDIO_VOLUME; "audio_volume" gives the same name, so such keys
// share a variable.
std::string Config::EnvironmentName(std::string_view key) {
    std::string name = "MICROBES_";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

std::optional<std::string> Config::Get(std::string_view key) {
    const ConfigState& state = State();
    if (auto it = state.set.find(key); it != state.set.end()) return it->second;
    if (state.environment) {
        // A variable that is set but empty still counts and hides the file's value.
        if (const char* value = std::getenv(EnvironmentName(key).c_str())) return std::string(value);
    }
    if (auto it = state.file.find(key); it != state.file.end()) return it->second;
    return std::nullopt;
}

std::string Config::GetString(std::string_view key, std::string_view fallback) {
    auto value = Get(key);
    return value ? *value : std::string(fallback);
}

float Config::GetFloat(std::string_view key, float fallback) {
    const auto value = Get(key);
    if (!value) return fallback;
    char* end = nullptr;
    const float number = std::strtof(value->c_str(), &end);
    // strtof stops at the first character it can't use, so only blanks may follow: "0.5 " passes,
    // "0.5x" doesn't. Blank text would otherwise read as 0, and "1e99" overflows to infinity; both
    // give the fallback.
    if (Trim(*value).empty() || !Trim(end).empty() || !std::isfinite(number)) {
        Log::WarningFormat("Setting {0} = '{1}' is not a number; {2} is used.", key, *value, fallback);
        return fallback;
    }
    return number;
}

std::optional<std::filesystem::path> Config::DefaultFile() {
    auto dir = Paths::DefaultConfigDirectory();
    if (!dir) return std::nullopt;
    return *dir / "microbes.conf";
}

bool Config::LoadFile(const std::filesystem::path& path, std::string* error) {
    ConfigState& state = State();
    // Emptied first, so a missing or unreadable file leaves no old entries behind. A missing file
    // counts as success.
    state.file.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "the settings file " + path.string() + " can't be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        const auto equals = text.find('=');
        const std::string_view key = equals == std::string_view::npos ? text : Trim(text.substr(0, equals));
        if (equals == std::string_view::npos || key.empty()) {
            Log::WarningFormat("{0}:{1}: not a \"key = value\" line; skipped.", path.string(), number);
            continue;
        }
        // Only the first '=' splits, so "a = b=c" gives "b=c". A repeated key takes its last
        // value, and a '#' after the start of a line belongs to the text.
        state.file[std::string(key)] = std::string(Trim(text.substr(equals + 1)));
    }
    return true;
}

void Config::Set(std::string key, std::string value) {
    State().set[std::move(key)] = std::move(value);
}

void Config::Clear() {
    State().file.clear();
    State().set.clear();
}

void Config::SetEnvironmentEnabled(bool enabled) {
    State().environment = enabled;
}

}  // namespace engine
