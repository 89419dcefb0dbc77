#include <string>
#include <vector>

#include "content/customisation_data.h"
#include "content/talent_data.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_input.h"

// The talents loader on any text: no throw, every cost it lets through is in its range, and
// its references are checked against the shipped skills.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseShippedAssets();
    engine::LogCapture quiet;
    static const std::vector<content::SkillSpec> skills = [] {
        std::vector<std::string> errors;
        return content::LoadCustomisation(errors).skills;
    }();
    std::vector<std::string> errors;
    const content::TalentsSpec talents =
        content::ReadTalents(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    for (const content::TalentSpec& talent : talents.talents)
        fuzzing::Expect(talent.cost >= 0 && talent.cost <= 1000, "a cost out of range");
    content::CheckReferences(talents, skills);
    return 0;
}
