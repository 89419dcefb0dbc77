/*
 * Fills a BattleRoyalSpec from JSON and then tests it against the rest of the data. Both ways in,
 * from the asset file and from a text, end in BattleRoyalFrom, which starts from the struct's
 * defaults and replaces them field by field, while one AssetReader reports into the caller's error
 * list. Reading judges mostly single values; comparisons between radii, pools and times wait for
 * CheckReferences, which takes a filled spec and changes nothing.
 */
#include "content/battle_royal_data.h"

#include <cmath>

#include "content/asset_reader.h"
#include "content/eating_data.h"
#include "engine/core/format.h"
#include "engine/json/json.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kBattleRoyalFile = "battle_royale.json";
constexpr const char* kContestantKey = "Player";  // the key the player's presence carries
constexpr Range kParticlesRange{0, 1000};
constexpr Range kFontRange{8, 200};

// A null json gives the struct's own defaults. The current width and particle count go in as
// fallbacks, so the header stays the one place that sets them.
RingSpec ReadRing(AssetReader& read, const Json* json, const std::string& where) {
    RingSpec ring;
    if (!json) return ring;
    ring.color = read.ColorOf(*json, "color", where);
    ring.width = read.Positive(*json, "width", where, ring.width);
    ring.particles = read.Count(*json, "particles", where, kParticlesRange, ring.particles);
    ring.particleColor = read.ColorOf(*json, "particleColor", where);
    return ring;
}

BattleRoyalSpec BattleRoyalFrom(const Json& json, std::vector<std::string>& errors) {
    BattleRoyalSpec match;
    if (!IsDocument(json, kBattleRoyalFile, errors)) return match;
    AssetReader read(errors);
    const std::string where = kBattleRoyalFile;
    match.arenaRadius = read.Positive(json, "arenaRadius", where, match.arenaRadius);
    match.deathRadius = read.Positive(json, "deathRadius", where, match.deathRadius);
    const Json* ringRadii = read.Array(json, "spawnRing", where);
    const std::vector<float> ring = ringRadii ? AssetReader::NumbersIn(*ringRadii, 2) : std::vector<float>{};
    // The pair is taken whole or not at all: [-1, 38] is reported and 30 to 38 stays. Only the
    // inner radius is tested here, so [5, 3] gets through and is caught by CheckReferences.
    if (ring.size() == 2 && ring[0] >= 0.0f)
        match.spawnRing = {ring[0], ring[1]};
    else if (ringRadii)
        read.Error(where, "'spawnRing' needs an inner and an outer radius, 0 or more");
    match.rewardDelay = read.Positive(json, "rewardDelay", where, match.rewardDelay);
    match.deadZonePower = read.Get<float>(json, "deadZonePower", where, match.deadZonePower);
    // Zero is a valid power, so the field has its own test. NaN compares false with everything and
    // would pass the second half, hence isfinite.
    if (!std::isfinite(match.deadZonePower) || match.deadZonePower < 0.0f) {
        read.Error(where, "'deadZonePower' must be 0 or more");
        // By now match holds the bad number, so the default comes from a fresh spec.
        match.deadZonePower = BattleRoyalSpec{}.deadZonePower;
    }
    match.fightRadius = read.Positive(json, "fightRadius", where, match.fightRadius);
    match.physicalRadius = read.Positive(json, "physicalRadius", where, match.physicalRadius);
    match.activeArea = ReadActiveArea(read, read.Object(json, "activeArea", where), where + ": activeArea");
    match.contestants = ReadEnemyTag(read, read.Object(json, "contestants", where), where + ": contestants");
    const Json* food = read.Object(json, "food", where);
    match.food = ReadFoodTag(read, food, where + ": food");
    // The offset may be negative, moving food inwards. How far it may go depends on the spawn ring
    // and the death radius, which CheckReferences compares.
    if (food) match.foodSpawnOffset = read.Get<float>(*food, "spawnOffset", where + ": food", 0.0f);
    match.ring = ReadRing(read, read.Object(json, "ring", where), where + ": ring");
    if (const Json* alive = read.Object(json, "alive", where)) {
        match.aliveFormat = read.Get<std::string>(*alive, "format", where + ": alive", match.aliveFormat);
        match.aliveFontSize =
            read.Count(*alive, "fontSize", where + ": alive", kFontRange, match.aliveFontSize);
    }
    return match;
}

}  // namespace

BattleRoyalSpec LoadBattleRoyal(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kBattleRoyalFile, errors);
    return json ? BattleRoyalFrom(*json, errors) : BattleRoyalSpec{};
}

BattleRoyalSpec ReadBattleRoyal(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kBattleRoyalFile, errors);
    return json ? BattleRoyalFrom(*json, errors) : BattleRoyalSpec{};
}

// No test returns early, so one call lists all the problems found; an empty result means that
// every test passed.
std::vector<std::string> CheckReferences(const BattleRoyalSpec& match, const EatingSpec& eating) {
    std::vector<std::string> problems;
    if (match.food.foods.empty()) problems.push_back("food: nothing to stock");
    for (const std::string& name : match.food.foods) {
        if (!eating.Food(name)) problems.push_back("food: no food '" + name + "'");
    }
    if (match.spawnRing.x > match.spawnRing.y)
        problems.push_back(engine::Format("spawn ring: its inner radius {0} lies outside its outer {1}",
                                          match.spawnRing.x, match.spawnRing.y));
    // Touching the wall counts as past it: an outer radius of 46 in an arena of 46 is reported.
    if (match.spawnRing.y >= match.arenaRadius)
        problems.push_back(engine::Format("spawn ring: it reaches {0}, past the wall at {1}",
                                          match.spawnRing.y, match.arenaRadius));
    // With a ring of 30 to 38 and a death radius of 40, an offset of 2 just fits (38 + 2 = 40), 3
    // is too far, and -31 would put the inner radius at -1.
    if (match.spawnRing.x + match.foodSpawnOffset < 0.0f ||
        match.spawnRing.y + match.foodSpawnOffset > match.deathRadius)
        problems.push_back("food: it would arrive outside the death circle it starts with");
    if (match.food.pool < match.food.amount)
        problems.push_back(
            engine::Format("food: a pool of {0} for {1} pieces", match.food.pool, match.food.amount));
    // Equal times are reported as well: the body has to outlast the swallowing.
    if (match.contestants.removeDelay <= eating.swallowTime)
        problems.push_back(engine::Format(
            "contestants: a dead body removed after {0} s would take food it swallowed ({1} s) with it",
            match.contestants.removeDelay, eating.swallowTime));
    if (match.contestants.key != kContestantKey)
        problems.push_back(
            engine::Format("contestants: their key must be the player's, '{0}'", kContestantKey));
    if (match.food.key.empty() || match.food.key == match.contestants.key)
        problems.push_back("the food needs a key of its own");
    return problems;
}

}  // namespace content
