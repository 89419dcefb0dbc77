/*
 * Turns the command line into AppOptions, or into a text and exit code when the game must not run.
 * Flags declares every option with its check, and CLI11 applies the checks while parsing. Text and
 * switches go straight into the options, while numbers and the window size are kept as text and
 * converted only after the whole line has been accepted. The checks and the later conversions use
 * the same helper functions, so the two can't disagree about what is valid.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

#include "engine/core/format.h"

namespace app {

namespace {
// Small enough for a 32-bit long, so the cast to long in ParseCommandLine loses nothing.
constexpr uint64_t kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 1e9;
constexpr uint64_t kMinWindowSide = 64;
constexpr uint64_t kMaxWindowSide = 16384;

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Both bounds are included: with 64 and 16384, "64" passes and "63" gives nullopt, as does text
// that isn't a plain number.
std::optional<uint64_t> DecimalIn(const std::string& text, uint64_t min, uint64_t max) {
    auto value = ParseDecimal(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

// Digits with an optional fraction ("2", "2.5"): no sign, exponent, hex, "inf" or "nan".
std::optional<double> Seconds(const std::string& text) {
    // Without a dot, find gives npos and substr takes the whole text. "2.5" splits into "2" and
    // "5"; ".5" and "2." are refused because AllDigits rejects an empty part.
    const size_t dot = text.find('.');
    const std::string_view whole = std::string_view(text).substr(0, dot);
    if (!AllDigits(whole) || (dot != std::string::npos && !AllDigits(text.substr(dot + 1))))
        return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digit test lets "0" and "0.0" through, so zero is refused here, along with values above
    // the limit or out of a double's range.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0.0 || value > kMaxSeconds)
        return std::nullopt;
    return value;
}

// WIDTHxHEIGHT, each side a decimal number inside the window's range.
bool WindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x': "1280x720" gives "1280" and "720". In "1280x720x2" the second part
    // is "720x2", which fails as a number.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = DecimalIn(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
    auto h = DecimalIn(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
    // Both sides are checked before either is stored, so a refused size leaves width and height
    // untouched.
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// CLI11 takes an empty string from a validator as success and other text as the error message, so
// the yes-or-no test is turned into that form here.
CLI::Validator Expects(std::function<bool(const std::string&)> ok, const std::string& expected) {
    return CLI::Validator(
        [ok = std::move(ok), expected](std::string& text) {
            return ok(text) ? std::string() : "expected " + expected + ", got '" + text + "'";
        },
        "");
}

// An empty name would silently mean the default, which the flag was given to replace.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "");

// The flags and where they are read into; the numbers stay text until they are checked.
struct Flags {
    CLI::App cli{"Microbes: a soft-bodied microbe swims, eats, bites and grows.", "microbes"};
    std::string frames;
    std::string seconds;
    std::string seed;
    std::string window;
    CLI::Option* framesOption = nullptr;
    CLI::Option* secondsOption = nullptr;
    CLI::Option* seedOption = nullptr;
    CLI::Option* windowOption = nullptr;

    // The options keep references to the fields of o and to the strings of this object, so both
    // must stay in place until parsing is done.
    explicit Flags(AppOptions& o) {
        cli.add_flag("--headless", o.headless, "Run without a window; game time advances 1/45 s a frame");
        const std::string frameRange = engine::Format("a whole number from 1 to {0}", kMaxFrames);
        framesOption =
            cli.add_option("--frames", frames, "Stop after N frames, 1 to " + std::to_string(kMaxFrames))
                ->type_name("N")
                ->check(Expects([](const std::string& t) { return DecimalIn(t, 1, kMaxFrames).has_value(); },
                                frameRange));
        secondsOption = cli.add_option("--seconds", seconds,
                                       "Stop after S seconds of game time, more than 0 up to 1000000000")
                            ->type_name("S")
                            ->check(Expects([](const std::string& t) { return Seconds(t).has_value(); },
                                            "a decimal number of seconds above 0 and up to 1000000000"));
        // Giving both limits is a parse error, so at most one of them reaches the options.
        framesOption->excludes(secondsOption);
        cli.add_option("--scene", o.scene, "Scene to start in, by build index or name")
            ->type_name("INDEX|NAME")
            ->check(kNotEmpty);
        seedOption = cli.add_option("--seed", seed, "Seed the random source, 0 to 18446744073709551615")
                         ->type_name("N")
                         ->check(Expects([](const std::string& t) { return ParseDecimal(t).has_value(); },
                                         "a whole number from 0 to 18446744073709551615"));
        cli.add_option("--data-dir", o.dataDir, "Where the game keeps its data")
            ->type_name("DIR")
            ->check(kNotEmpty);
        cli.add_option("--assets", o.assetsDir, "Read the game's assets from this folder")
            ->type_name("DIR")
            ->check(kNotEmpty);
        windowOption = cli.add_option("--window", window, "Window size, e.g. 1280x720; each side 64 to 16384")
                           ->type_name("WxH")
                           ->check(Expects(
                               [](const std::string& t) {
                                   // The check needs only the yes or no; the size is read again
                                   // into the options after parsing.
                                   int w = 0;
                                   int h = 0;
                                   return WindowSize(t, w, h);
                               },
                               "WIDTHxHEIGHT, each between 64 and 16384"));
        cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
        cli.add_option("--screenshot", o.screenshot, "Render offscreen and save the last frame as a PNG")
            ->type_name("FILE")
            ->check(kNotEmpty);
    }
};
}  // namespace

// Leading zeros are accepted, so "007" gives 7. A value one above the largest,
// 18446744073709551616, passes the digit test but from_chars reports it out of range, and the
// result is nullopt.
std::optional<uint64_t> ParseDecimal(const std::string& text) {
    if (!AllDigits(text)) return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Usage() {
    // Flags needs options to bind to, but nothing is parsed, so these are thrown away unread.
    AppOptions unused;
    return Flags(unused).cli.help();
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    AppOptions& o = result.options;
    Flags flags(o);
    std::ostringstream out;
    try {
        flags.cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so its handler must come first, or a request for
        // help would end as a refusal with code 2. Both streams given to exit are the same buffer,
        // which keeps the text for the caller to print.
        result.exitCode = flags.cli.exit(e, out, out);
        result.output = out.str();
        return result;
    } catch (const CLI::ParseError& e) {
        // Some options may already have been filled in when a later one fails; run stays false, so
        // the caller must not use them.
        result.exitCode = 2;
        result.output = std::string("microbes: ") + e.what() + "\n\n" + flags.cli.help();
        return result;
    }
    // Each text has passed its check, so each conversion succeeds.
    if (*flags.framesOption) o.frames = static_cast<long>(*ParseDecimal(flags.frames));
    if (*flags.secondsOption) o.seconds = Seconds(flags.seconds);
    if (*flags.seedOption) o.seed = ParseDecimal(flags.seed);
    // Without the flag, the default of 1280 by 720 stays in place.
    if (*flags.windowOption) WindowSize(flags.window, o.windowWidth, o.windowHeight);
    result.run = true;
    return result;
}

}  // namespace app
