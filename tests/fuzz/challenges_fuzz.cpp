/*
 * Reads the input as a challenge catalogue and checks the numbers and item names of whatever
 * challenges come back. The collected errors are not looked at, because refusing bad text is a
 * valid outcome.
 */
#include <string>
#include <vector>

#include "content/challenge_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The challenge catalogue on any text: no throw, and every challenge it keeps is usable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    std::vector<std::string> errors;
    const content::ChallengesSpec spec =
        content::ReadChallenges(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    for (const content::ChallengeSpec& challenge : spec.challenges) {
        // Written as what must hold, so a NaN target fails too.
        fuzzing::Expect(challenge.target > 0.0f, "a challenge's target is above 0");
        fuzzing::Expect(challenge.item.empty() || content::IsItemDeed(challenge.deed),
                        "only an item deed names an item");
        // Both ends are allowed: a growth of 0 or 10 passes, an infinite one does not.
        for (const content::ChallengeCoinSpec& coin : challenge.coins)
            fuzzing::Expect(coin.growth >= 0.0f && coin.growth <= 10.0f, "a coin's growth lies in 0 to 10");
    }
    return 0;
}
