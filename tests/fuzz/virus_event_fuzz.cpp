#include <string>
#include <vector>

#include "content/virus_event_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The virus event's numbers on any text: no throw, and the ladder it keeps rises.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    const content::VirusEventSpec spec =
        content::ReadVirusEvent(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    for (size_t i = 0; i < spec.stages.size(); ++i)
        fuzzing::Expect(spec.stages[i] > (i == 0 ? 0.0f : spec.stages[i - 1]), "the stage targets rise");
    return 0;
}
