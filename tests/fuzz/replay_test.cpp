/*
 * Runs the fuzz target's entry point over each regular file in the corpus folder, as an ordinary
 * gtest case. A failure handler turns a broken expectation into an exception, which the loop
 * catches and reports with the file's name before it goes on to the next input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

struct InvariantBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(MICROBES_FUZZ_CORPUS)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting gives the same replay order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every input the fuzz target has kept, seeds and past failures alike, under the sanitizers.
TEST(FuzzCorpus, EveryKeptInputRunsCleanly) {
    fuzzing::SetFailureHandler([](std::string_view what) { throw InvariantBroken(std::string(what)); });
    const std::vector<fs::path> files = CorpusFiles();
    // An empty corpus would otherwise let the loop pass without running anything.
    ASSERT_FALSE(files.empty()) << "no inputs in " << MICROBES_FUZZ_CORPUS;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        try {
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        } catch (const InvariantBroken& broken) {
            ADD_FAILURE() << file.filename().string() << ": " << broken.what();
        }
    }
}

}  // namespace
