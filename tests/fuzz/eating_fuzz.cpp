#include <string>
#include <vector>

#include "content/eating_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The currencies and food loader on any texts: no throw. The input is currencies.json, a
// NUL and food.json.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = std::min(input.find('\0'), input.size());
    std::vector<std::string> errors;
    const content::EatingSpec eating =
        content::ReadEating(input.substr(0, split), input.substr(std::min(split + 1, input.size())), errors);
    fuzzing::Expect(eating.mouth.nearestBones >= 0 && eating.mouth.nearestBones <= 64,
                    "nearest bones out of range");
    content::CheckReferences(eating);
    return 0;
}
