/*
 * Puts three stored strings taken from the input into in-memory preferences, enables a challenge
 * manager on them and checks the group it ends up with. The input is used in order: the day, the
 * week, then everything left as the group itself. The store and the manager's fields have to be
 * set before OnEnable() runs, and the checks read only what it leaves behind.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "foundation/instance_manager.h"
#include "progression/challenge.h"
#include "progression/challenge_manager.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace Zorv::Player::Progress::Challenges;

}  // namespace

// A stored challenge group of any text, read back at a start: no throw, and the group then
// holds known challenges only, each once, every one of them active, as many as drawn at most.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    fuzzing::FuzzInput input(data, size);
    const std::string day = input.Text(64);
    engine::PlayerPrefs::SetString("ChallengeGroups/Fuzz/CurrentDay", day);
    engine::PlayerPrefs::SetString("ChallengeGroups/Fuzz/CurrentWeak", input.Text(64));
    engine::PlayerPrefs::SetString("ChallengeGroups/Fuzz", std::string(input.Rest()));

    // The vector owns the challenges while the registry and the manager get plain addresses, which
    // stay valid as it grows because each challenge is allocated on its own. Declared first, it is
    // also destroyed last.
    std::vector<std::unique_ptr<Challenge>> challenges;
    InstanceManager registry;
    ChallengeManager manager;
    manager.key = "Fuzz";
    manager.maxDailyChallenges = 2;
    manager.maxWeaklyChallenges = 1;
    manager.instances = &registry;
    for (int i = 0; i < 5; ++i) {
        auto& challenge = *challenges.emplace_back(std::make_unique<Challenge>());
        challenge.key = "C" + std::to_string(i);
        // C0 to C2 are daily and C3 and C4 weekly, so each kind has one more than its maximum of 2
        // or 1.
        challenge.regularity = i < 3 ? ChallengeRegularity::Daily : ChallengeRegularity::Weakly;
        challenge.target = 10.0f;
        registry.instances.push_back({i + 1, &challenge});
        manager.allChallenges.emplace_back(&challenge);
    }
    manager.OnEnable();

    const auto& group = manager.ActiveChallenges();
    // The bound is the 5 challenges that exist, not the 2 + 1 = 3 of the maxima.
    fuzzing::Expect(group.size() <= 5, "no more entries than challenges");
    for (size_t i = 0; i < group.size(); ++i) {
        fuzzing::Expect(group[i].challenge.Get() != nullptr, "every entry names a challenge");
        fuzzing::Expect(group[i].challenge->Active(), "every entry is active");
        for (size_t j = 0; j < i; ++j)
            fuzzing::Expect(group[i].challenge != group[j].challenge, "no challenge is listed twice");
        const float progress = group[i].challenge->Progress();
        // A NaN fails here too, since both comparisons are then false.
        fuzzing::Expect(progress >= 0.0f && progress <= 10.0f, "progress lies in 0 to the target");
    }
    // This holds for empty input as well, where all three stored strings are empty.
    fuzzing::Expect(!group.empty(), "a start never leaves the group empty");
    engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}
