#include <string>
#include <vector>

#include "content/play_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The items loader on any text: no throw, and every count it lets through is in its range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    const auto items =
        content::ReadItems(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    for (const content::ItemSpec& item : items) {
        fuzzing::Expect(item.sides == 0 || (item.sides >= 3 && item.sides <= 64), "sides out of range");
        fuzzing::Expect(item.dna >= 0 && item.dna <= 1000, "dna out of range");
    }
    content::CheckReferences(items);
    return 0;
}
