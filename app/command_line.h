#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string scene;  // build index or name; empty starts the main menu
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;  // empty: found beside the executable
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string screenshot;  // render the last frame into this PNG and stop
};

struct ParseResult {
    AppOptions options;
    bool run = false;  // false: print output and exit with exitCode
    int exitCode = 0;
    std::string output;
};

// Numbers are whole decimal numbers (a fraction for --seconds) inside the ranges the usage
// states; anything else, and an empty text for a flag that names something, is refused
// with exit code 2 and the usage.
ParseResult ParseCommandLine(int argc, const char* const* argv);
// The usage text, for refusals found after parsing.
std::string Usage();

// Digits only (no sign, base prefix or space) of a value that fits; nullopt otherwise.
std::optional<uint64_t> ParseDecimal(const std::string& text);

}  // namespace app
