/*
 * Reads the match settings from a file or from text, and checks separately whether the numbers fit
 * together. Both ways in parse the text and share VirusCarrierFrom, which starts from the defaults
 * of VirusCarrierSpec and overwrites them field by field, noting problems as it goes.
 * CheckVirusCarrier takes a finished spec and looks at how its distances and teams relate.
 */
#include "content/virus_carrier_data.h"

#include "content/asset_reader.h"

namespace content {

namespace {

using Json = engine::Json;

constexpr const char* kVirusCarrierFile = "virus_carrier.json";
constexpr Range kTeamSizeRange{1, 6};
constexpr Range kScoreLimitRange{1, 99};
constexpr Range kBaseBonesRange{3, 15};
constexpr size_t kTeamCount = 2;

VirusCarrierSpec VirusCarrierFrom(const Json& json, std::vector<std::string>& errors) {
    VirusCarrierSpec spec;
    if (!IsDocument(json, kVirusCarrierFile, errors)) return spec;
    AssetReader read(errors);
    const std::string where = kVirusCarrierFile;
    // The field's present value is passed as the fallback, so the defaults are kept in one place,
    // the struct.
    spec.arenaRadius = read.Positive(json, "arenaRadius", where, spec.arenaRadius);
    spec.teamSize = read.Count(json, "teamSize", where, kTeamSizeRange, spec.teamSize);
    spec.scoreLimit = read.Count(json, "scoreLimit", where, kScoreLimitRange, spec.scoreLimit);
    spec.goalResetDelay = read.Positive(json, "goalResetDelay", where, spec.goalResetDelay);
    spec.respawnDelay = read.Positive(json, "respawnDelay", where, spec.respawnDelay);
    spec.rewardDelay = read.Positive(json, "rewardDelay", where, spec.rewardDelay);
    spec.scoreFontSize = read.Positive(json, "scoreFontSize", where, spec.scoreFontSize);
    // Without this group its fields keep their defaults.
    if (const Json* bases = read.Object(json, "bases", where)) {
        const std::string at = where + ": bases";
        spec.baseDistance = read.Positive(*bases, "distance", at, spec.baseDistance);
        spec.baseRadius = read.Positive(*bases, "radius", at, spec.baseRadius);
        spec.baseSideBones = read.Count(*bases, "sideBones", at, kBaseBonesRange, spec.baseSideBones);
        spec.spawnGap = read.Positive(*bases, "spawnGap", at, spec.spawnGap);
        spec.spawnSpacing = read.Positive(*bases, "spawnSpacing", at, spec.spawnSpacing);
    }
    if (const Json* virus = read.Object(json, "virus", where)) {
        const std::string at = where + ": virus";
        spec.virusRadius = read.Positive(*virus, "radius", at, spec.virusRadius);
        spec.virusColor = read.ColorOf(*virus, "color", at);
        spec.attackingColor = read.ColorOf(*virus, "attackingColor", at);
        spec.virusPointRadius = read.Positive(*virus, "pointRadius", at, spec.virusPointRadius);
    }
    if (const Json* phrases = read.Object(json, "phrases", where)) {
        const std::string at = where + ": phrases";
        spec.infectedPhrase = read.Get<std::string>(*phrases, "infected", at, "");
        spec.virusLostPhrase = read.Get<std::string>(*phrases, "virusLost", at, "");
        spec.virusPickedUpPhrase = read.Get<std::string>(*phrases, "virusPickedUp", at, "");
    }
    if (const Json* teams = read.Array(json, "teams", where)) {
        // A wrong count is reported, but up to two entries are still read, so problems inside them
        // show up in the same run.
        if (teams->size() != kTeamCount) read.Error(where, "'teams' must list exactly two teams");
        for (size_t i = 0; i < teams->size() && i < kTeamCount; ++i) {
            const std::string at = where + ": teams[" + std::to_string(i) + "]";
            const Json& entry = (*teams)[i];
            // A skipped entry takes no slot: if the first is not an object, the second becomes
            // teams[0], and the size check in CheckVirusCarrier then reports the shortage.
            if (!entry.is_object()) {
                read.Error(at, "must be an object");
                continue;
            }
            VCTeamSpec team;
            team.name = read.Get<std::string>(entry, "name", at, "");
            team.color = read.ColorOf(entry, "color", at);
            team.leadPhrase = read.Get<std::string>(entry, "leadPhrase", at, "");
            spec.teams.push_back(std::move(team));
        }
    }
    return spec;
}

}  // namespace

VirusCarrierSpec LoadVirusCarrier(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kVirusCarrierFile, errors);
    return json ? VirusCarrierFrom(*json, errors) : VirusCarrierSpec{};
}

VirusCarrierSpec ReadVirusCarrier(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kVirusCarrierFile, errors);
    return json ? VirusCarrierFrom(*json, errors) : VirusCarrierSpec{};
}

// Distances are measured from the arena's centre. The default ones pass: 22 + 3 = 25 is inside 30,
// and the starts at 22 - 3 - 3 = 16 are clear of the virus's 0.6. A value that just touches its
// limit counts as a problem.
std::vector<std::string> CheckVirusCarrier(const VirusCarrierSpec& spec) {
    std::vector<std::string> problems;
    const std::string where = kVirusCarrierFile;
    if (spec.baseDistance + spec.baseRadius >= spec.arenaRadius)
        problems.push_back(where + ": the bases must lie inside the arena");
    const float start = spec.baseDistance - spec.baseRadius - spec.spawnGap;
    if (start <= spec.virusRadius)
        problems.push_back(where + ": the teams must start between their base and the virus");
    // Half the width of the row of starts: a team of 3 spaced by 3 spans 6, so the outermost
    // stands 3 off the axis, and a team of 1 stands on it.
    const float across = spec.spawnSpacing * static_cast<float>(spec.teamSize - 1) / 2.0f;
    // Tests the outermost start, the farthest from the centre, by Pythagoras on squares: 16 * 16 +
    // 3 * 3 = 265 against 900.
    if (start * start + across * across >= spec.arenaRadius * spec.arenaRadius)
        problems.push_back(where + ": the teams' starts must lie inside the arena");
    if (spec.teams.size() != 2) problems.push_back(where + ": two teams are needed");
    return problems;
}

}  // namespace content
