/*
 * Cuts the input into arguments, parses them and checks the result by its outcome: a refusal is
 * judged by exit code and output and ends the run, while accepted options are checked against
 * their ranges.
 */
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/fuzz/fuzz_input.h"

// Any argument list: either refused with exit code 2 and the usage, or read into options
// inside their stated ranges. The input is the arguments, separated by NULs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kMaxArgs = 24;
    std::vector<std::string> args{"microbes"};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // With <= an empty input still gives one empty argument, and "a" followed by a NUL gives "a"
    // and "". Past 24 arguments, the program name included, the rest of the input is dropped.
    for (size_t at = 0; at <= input.size() && args.size() < kMaxArgs;) {
        const size_t end = std::min(input.find('\0', at), input.size());
        args.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    // Pointers are taken only once args is complete, as growing it could move the strings they
    // point into.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const app::ParseResult r = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!r.run) {
        fuzzing::Expect(r.exitCode == 0 || r.exitCode == 2, "a refusal exits with 2 (help with 0)");
        fuzzing::Expect(r.output.find("Usage") != std::string::npos, "a refusal prints the usage");
        return 0;
    }
    const app::AppOptions& o = r.options;
    // An option that was not given is empty and passes.
    fuzzing::Expect(!o.frames || (*o.frames >= 1 && *o.frames <= 1000000000), "frames out of range");
    fuzzing::Expect(!o.seconds || (*o.seconds > 0.0 && *o.seconds <= 1e9), "seconds out of range");
    fuzzing::Expect(!(o.frames && o.seconds), "frames and seconds together");
    fuzzing::Expect(
        o.windowWidth >= 64 && o.windowWidth <= 16384 && o.windowHeight >= 64 && o.windowHeight <= 16384,
        "window size out of range");
    // Starts after the program name and stops one short of the end, so args[i + 1] exists.
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--data-dir" || args[i] == "--screenshot" || args[i] == "--scene" ||
            args[i] == "--assets")
            fuzzing::Expect(!args[i + 1].empty(), args[i] + " took an empty name");
    }
    return 0;
}
