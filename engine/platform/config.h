#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Settings kept outside the code: server addresses, tokens, ad identifiers. Values come
// from a configuration file of "key = value" lines ('#' starts a comment) and from the
// environment, which wins: the key "ads.admob.app_id" is read from MICROBES_ADS_ADMOB_APP_ID.
class Config {
public:
    static std::optional<std::string> Get(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    // A value that is set but is not a finite number is reported in the log; the fallback serves then.
    static float GetFloat(std::string_view key, float fallback);

    // microbes.conf in the user's config directory (Paths::DefaultConfigDirectory).
    static std::optional<std::filesystem::path> DefaultFile();
    // Replaces the file's values. A missing file holds no values and is no error; an
    // unreadable one is. Malformed lines are skipped, each named in the log.
    static bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // A value set by the program (tests); it overrides the environment and the file.
    static void Set(std::string key, std::string value);
    // Forgets every value; the environment is read again only when enabled.
    static void Clear();
    static void SetEnvironmentEnabled(bool enabled);

    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
