#include <string>
#include <vector>

#include "content/play_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

namespace {
bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}
}  // namespace

// The play loader on any text: no throw, and every count it lets through is in its range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    const content::PlaySpec play =
        content::ReadPlay(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    fuzzing::Expect(InRange(play.decorations, 0, 1000), "decorations out of range");
    fuzzing::Expect(InRange(play.player.sideBones, 3, 15) && InRange(play.enemy.sideBones, 3, 15),
                    "side bones out of range");
    return 0;
}
