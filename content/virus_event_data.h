#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/customisation_data.h"
#include "content/play_data.h"
#include "engine/json/json.h"

namespace content {

struct BossSpec {
    std::string name;   // phrase name
    engine::Json skin;  // in the saved skin form of assets/skins.json
};

// The numbers of the virus event, assets/virus_event.json: the ladder, the screen's bar, the
// attempts, the fight's arena and its bosses.
struct VirusEventSpec {
    std::string key;                        // of the stored ladder, bosses and attempts
    std::vector<float> stages;              // each stage's target, rising
    std::vector<std::string> stageRewards;  // each stage's prize: a reward item's id, or none
    bool nextStageResetsProgress = false;
    float barMin = 0.0f;
    float barMax = 1.0f;
    int attempts = 1;
    int attemptHours = 1;
    float returnDelay = 3.0f;  // from the fight's end to the menu
    float rewardDelay = 0.5f;  // before the won fight's XP and plasma drops begin
    float arenaRadius = 12.0f;
    BodySpec boss;
    std::vector<BossSpec> bosses;
};

// Reads assets/virus_event.json, or the same from a file's text; each problem is one line of errors.
VirusEventSpec LoadVirusEvent(std::vector<std::string>& errors);
VirusEventSpec ReadVirusEvent(std::string_view text, std::vector<std::string>& errors);
// Bosses' skins that do not read for the boss's body or name IDs nothing is registered under,
// and stage prizes that name no reward item of the given ids.
std::vector<std::string> CheckReferences(const VirusEventSpec& event, const RegistriesSpec& registries,
                                         const std::vector<std::string>& rewardItems);

}  // namespace content
