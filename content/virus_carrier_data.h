#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace content {

// One side of the virus-carrier match: its name, colour and the phrase that tells it leads.
struct VCTeamSpec {
    std::string name;
    engine::Color color = engine::Color::white();
    std::string leadPhrase;
};

// The virus-carrier match of assets/virus_carrier.json.
struct VirusCarrierSpec {
    float arenaRadius = 30.0f;
    int teamSize = 3;         // microbes a side, the player among team 1's
    int scoreLimit = 3;       // goals that win
    float baseDistance = 22;  // of each base from the centre, team 1 on the left
    float baseRadius = 3.0f;
    int baseSideBones = 12;
    float spawnGap = 3.0f;      // from a base's rim toward the centre, where its team starts
    float spawnSpacing = 3.0f;  // between the team's starts, across the arena
    float virusRadius = 0.6f;
    engine::Color virusColor = engine::Color::white();
    engine::Color attackingColor = engine::Color::white();
    float virusPointRadius = 1.5f;  // how near the enemy base an AI carrier lets go
    float goalResetDelay = 1.0f;    // seconds before the viruses go back to the centre
    float respawnDelay = 3.0f;      // seconds before a dead microbe is back at its base
    float rewardDelay = 1.0f;       // seconds after the end before the payout starts
    float scoreFontSize = 44.0f;
    std::vector<VCTeamSpec> teams;  // exactly two
    std::string infectedPhrase;
    std::string virusLostPhrase;
    std::string virusPickedUpPhrase;
};

VirusCarrierSpec LoadVirusCarrier(std::vector<std::string>& errors);
VirusCarrierSpec ReadVirusCarrier(std::string_view text, std::vector<std::string>& errors);
// The match must fit its arena: bases inside it, apart, and the starts between them.
std::vector<std::string> CheckVirusCarrier(const VirusCarrierSpec& spec);

}  // namespace content
