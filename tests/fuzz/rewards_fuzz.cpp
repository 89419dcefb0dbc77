#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/reward_data.h"
#include "engine/core/log.h"
#include "progression/reward_pass.h"
#include "tests/fuzz/fuzz_input.h"

// The rewards' data and the pass's stored record on any text: no throw; data read without a
// problem refers only to what it holds, and a record read back writes the same record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const content::RewardsSpec spec = content::ReadRewards(text, errors);
    if (errors.empty()) {
        for (const content::RewardTierSpec& tier : spec.pass.tiers) {
            fuzzing::Expect(spec.Item(tier.item) != nullptr, "a tier names a missing item");
            fuzzing::Expect(tier.pool.empty() || spec.Pool(tier.pool) != nullptr,
                            "a tier names a missing pool");
        }
    }
    using Zorv::Player::Rewards::RewardPassItemsContainer;
    if (const std::optional<RewardPassItemsContainer> record = RewardPassItemsContainer::FromJson(text)) {
        const std::optional<RewardPassItemsContainer> again =
            RewardPassItemsContainer::FromJson(record->ToJson());
        fuzzing::Expect(again && again->rewardPassItemsIDS == record->rewardPassItemsIDS,
                        "a stored record does not read back the same");
    }
    return 0;
}
