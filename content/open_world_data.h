#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/asset_reader.h"
#include "engine/core/math.h"

namespace content {

struct EatingSpec;

// The open world's rectangle of cells, centred on the origin; start amounts are spread over
// blocks of columnsInSuperArea x rowsInSuperArea cells.
struct GridSpec {
    float width = 48.0f;
    float height = 48.0f;
    int columns = 8;
    int rows = 8;
    int columnsInSuperArea = 1;
    int rowsInSuperArea = 1;
};

// The area around the player in which content stays switched on.
struct ActiveAreaSpec {
    float radius = 26.0f;    // widened by the camera's view beyond a size of 10
    float checkTime = 3.0f;  // seconds between checks
};

// The user setting that scales the start amounts: one multiplier per option.
struct AmountSettingSpec {
    std::string key;
    int defaultOption = 0;
    std::vector<std::string> options;
    std::vector<float> multipliers;
};

// What every tag's presences carry.
struct PresenceSpec {
    int weight = 1;
    float destroyOffset = 30.0f;  // how far beyond the rectangle an object may go
};

// The pooled food: eaten food goes back to the pool and the tag restocks.
struct FoodTagSpec {
    std::string key = "Food";
    int amount = 0;
    int pool = 0;                    // objects made ahead
    std::vector<std::string> foods;  // drawn uniformly: a kind listed twice comes twice as often
    PresenceSpec presence;
};

// The enemies: a dead one is removed a while later and replaced.
struct EnemyTagSpec {
    std::string key = "Enemy";
    int amount = 0;
    float removeDelay = 2.0f;  // seconds a dead body lies before it goes
    PresenceSpec presence;
};

// A location: a haze over the view, chosen per match.
struct LocationSpec {
    std::string name;
    engine::Color haze = engine::Color::clear();
};

// The numbers of the open world, assets/open_world.json.
struct OpenWorldSpec {
    GridSpec grid;
    ActiveAreaSpec activeArea;
    AmountSettingSpec amountSetting;
    FoodTagSpec food;
    EnemyTagSpec enemies;
    std::vector<LocationSpec> locations;
};

// Reads the file under the assets folder (or a text standing in for it); what is missing, of
// the wrong type or out of its range is listed in errors, one line each, and left at its default.
OpenWorldSpec LoadOpenWorld(std::vector<std::string>& errors);
OpenWorldSpec ReadOpenWorld(std::string_view text, std::vector<std::string>& errors);
// What the world cannot do with the rest of the data: foods it does not know, a grid whose
// corners reach past the arena's rim, a pool smaller than the most food the setting can ask
// for, a dead enemy removed before the food it swallowed goes back to its pool, one key for
// two tags, a setting whose options and multipliers do not pair up, locations missing or
// named twice.
std::vector<std::string> CheckReferences(const OpenWorldSpec& world, const EatingSpec& eating,
                                         float arenaRadius);

// Readers of what another match's data shares with the open world's; a missing object leaves
// the defaults.
ActiveAreaSpec ReadActiveArea(AssetReader& read, const engine::Json* json, const std::string& where);
FoodTagSpec ReadFoodTag(AssetReader& read, const engine::Json* json, const std::string& where);
EnemyTagSpec ReadEnemyTag(AssetReader& read, const engine::Json* json, const std::string& where);

}  // namespace content
