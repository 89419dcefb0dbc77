#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {
// The positive-number check lets "nan" through, and a run would never reach it.
const CLI::Validator Finite(
    [](std::string& text) {
        if (std::isfinite(std::strtod(text.c_str(), nullptr))) return std::string();
        return "not a finite number: " + text;
    },
    "FINITE");

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        int w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        int h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
        if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    AppOptions& o = result.options;
    CLI::App cli{"Microbes: a soft-bodied microbe swims, eats, bites and grows.", "microbes"};
    cli.add_flag("--headless", o.headless, "Run without a window; game time advances 1/45 s a frame");
    long frames = 0;
    double seconds = 0.0;
    auto* framesOption =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                              ->check(CLI::PositiveNumber)
                              ->check(Finite);
    framesOption->excludes(secondsOption);
    cli.add_option("--scene", o.scene, "Scene to start in, by build index or name");
    uint64_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Seed the random source");
    cli.add_option("--data-dir", o.dataDir, "Where the game keeps its data");
    std::string window;
    auto* windowOption = cli.add_option("--window", window, "Window size, e.g. 1280x720");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_option("--screenshot", o.screenshot, "Render offscreen and save the last frame as a PNG");

    std::ostringstream out;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.exitCode = cli.exit(e, out, out);
        result.output = out.str();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.output = std::string("microbes: ") + e.what() + "\n\n" + cli.help();
        return result;
    }
    if (*windowOption && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        result.exitCode = 2;
        result.output =
            "--window: expected WIDTHxHEIGHT between 64 and 16384, got '" + window + "'\n" + cli.help();
        return result;
    }
    if (*framesOption) o.frames = frames;
    if (*secondsOption) o.seconds = seconds;
    if (*seedOption) o.seed = seed;
    result.run = true;
    return result;
}

}  // namespace app
