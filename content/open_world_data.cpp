/*
 * Reads the open world's data and checks it in two passes. LoadOpenWorld and ReadOpenWorld both
 * end in OpenWorldFrom, which reads section by section, falls back on defaults and notes problems
 * in errors, so that a spec comes back even from poor input. CheckReferences is a separate call on
 * the finished spec: it compares values with each other, with the eating data and with the arena's
 * radius, and changes nothing. Its problems come back as a list of their own, empty when the parts
 * agree.
 */
#include "content/open_world_data.h"

#include <algorithm>
#include <cmath>

#include "content/asset_reader.h"
#include "content/eating_data.h"
#include "engine/core/format.h"
#include "engine/json/json.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kOpenWorldFile = "open_world.json";

constexpr Range kCellsRange{1, 64};  // per side: each cell is an object, spawns look through all
constexpr Range kFoodRange{0, 1000};
// Twice the food's limit, which leaves room for 1000 pieces scaled by a multiplier of up to 2.
constexpr Range kPoolRange{0, 2000};
constexpr Range kEnemyRange{0, 64};
constexpr Range kWeightRange{1, 100};
constexpr float kRimMargin = 1.0f;  // keeps a spawn in a corner cell off the arena's wall

// The range test runs on what Get returned, so a bad number is reported under where and swapped
// for the fallback: a width of 0 or -5 keeps the default width.
float Positive(AssetReader& read, const engine::Json& json, const char* key, const std::string& where,
               float fallback) {
    const float value = read.Get<float>(json, key, where, fallback);
    if (std::isfinite(value) && value > 0.0f) return value;
    read.Error(where, engine::Format("'{0}' must be above 0", key));
    return fallback;
}

// Like Positive but with 0 allowed, for delays and offsets where none at all is a sensible value.
float NotNegative(AssetReader& read, const engine::Json& json, const char* key, const std::string& where,
                  float fallback) {
    const float value = read.Get<float>(json, key, where, fallback);
    if (std::isfinite(value) && value >= 0.0f) return value;
    read.Error(where, engine::Format("'{0}' must be 0 or more", key));
    return fallback;
}

// A null json leaves the struct's defaults untouched and adds no error here; the other readers
// that take a pointer do the same.
GridSpec ReadGrid(AssetReader& read, const engine::Json* json, const std::string& where) {
    GridSpec grid;
    if (!json) return grid;
    grid.width = Positive(read, *json, "width", where, grid.width);
    grid.height = Positive(read, *json, "height", where, grid.height);
    grid.columns = read.Count(*json, "columns", where, kCellsRange, grid.columns);
    grid.rows = read.Count(*json, "rows", where, kCellsRange, grid.rows);
    grid.columnsInSuperArea =
        read.Count(*json, "columnsInSuperArea", where, kCellsRange, grid.columnsInSuperArea);
    grid.rowsInSuperArea = read.Count(*json, "rowsInSuperArea", where, kCellsRange, grid.rowsInSuperArea);
    return grid;
}

AmountSettingSpec ReadAmountSetting(AssetReader& read, const engine::Json* json, const std::string& where) {
    AmountSettingSpec setting;
    if (!json) return setting;
    setting.key = read.Get<std::string>(*json, "key", where, "");
    if (setting.key.empty()) read.Error(where, "the setting needs a key to be stored under");
    setting.options = read.Strings(*json, "options", where);
    setting.defaultOption = read.Get<int>(*json, "defaultOption", where, 0);
    if (const Json* list = read.Array(*json, "multipliers", where)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& value = (*list)[i];
            // A non-number becomes -1, so that one test below turns down wrong types and negative
            // values alike.
            const float m = value.is_number() ? value.get<float>() : -1.0f;
            if (!std::isfinite(m) || m < 0.0f) {
                read.Error(engine::Format("{0}.multipliers[{1}]", where, i),
                           "a multiplier is a number, 0 or more");
                // Leaving the entry out shortens the list: 0.5, "x", 2 becomes 0.5, 2. With three
                // options CheckAmountSetting then reports 2 multipliers for 3 options.
                continue;
            }
            setting.multipliers.push_back(m);
        }
    }
    return setting;
}

// The presence fields are read from the tag's own object, not from a nested one, which is why
// where is passed on unchanged.
PresenceSpec ReadPresence(AssetReader& read, const Json& json, const std::string& where) {
    PresenceSpec presence;
    presence.weight = read.Count(json, "weight", where, kWeightRange, presence.weight);
    presence.destroyOffset = NotNegative(read, json, "destroyOffset", where, presence.destroyOffset);
    return presence;
}

}  // namespace

ActiveAreaSpec ReadActiveArea(AssetReader& read, const engine::Json* json, const std::string& where) {
    ActiveAreaSpec area;
    if (!json) return area;
    area.radius = Positive(read, *json, "radius", where, area.radius);
    area.checkTime = Positive(read, *json, "checkTime", where, area.checkTime);
    return area;
}

FoodTagSpec ReadFoodTag(AssetReader& read, const engine::Json* json, const std::string& where) {
    FoodTagSpec food;
    if (!json) return food;
    food.key = read.Get<std::string>(*json, "key", where, food.key);
    food.amount = read.Count(*json, "amount", where, kFoodRange, food.amount);
    food.pool = read.Count(*json, "pool", where, kPoolRange, food.pool);
    // Just names at this point; CheckReferences looks them up in the eating data later.
    food.foods = read.Strings(*json, "foods", where);
    food.presence = ReadPresence(read, *json, where);
    return food;
}

EnemyTagSpec ReadEnemyTag(AssetReader& read, const engine::Json* json, const std::string& where) {
    EnemyTagSpec enemies;
    if (!json) return enemies;
    enemies.key = read.Get<std::string>(*json, "key", where, enemies.key);
    enemies.amount = read.Count(*json, "amount", where, kEnemyRange, enemies.amount);
    enemies.removeDelay = NotNegative(read, *json, "removeDelay", where, enemies.removeDelay);
    enemies.presence = ReadPresence(read, *json, where);
    return enemies;
}

namespace {

OpenWorldSpec OpenWorldFrom(const Json& json, std::vector<std::string>& errors) {
    OpenWorldSpec world;
    if (!IsDocument(json, kOpenWorldFile, errors)) return world;
    AssetReader read(errors);
    const std::string where = kOpenWorldFile;
    world.grid = ReadGrid(read, read.Object(json, "grid", where), where + ": grid");
    world.activeArea = ReadActiveArea(read, read.Object(json, "activeArea", where), where + ": activeArea");
    world.amountSetting =
        ReadAmountSetting(read, read.Object(json, "amountSetting", where), where + ": amountSetting");
    world.food = ReadFoodTag(read, read.Object(json, "food", where), where + ": food");
    world.enemies = ReadEnemyTag(read, read.Object(json, "enemies", where), where + ": enemies");
    if (const Json* locations = read.Array(json, "locations", where)) {
        for (size_t i = 0; i < locations->size(); ++i) {
            const std::string at = engine::Format("{0}: locations[{1}]", where, i);
            LocationSpec location;
            location.name = read.Get<std::string>((*locations)[i], "name", at, "");
            location.haze = read.ColorOf((*locations)[i], "haze", at);
            world.locations.push_back(location);
        }
    }
    return world;
}

void CheckAmountSetting(const OpenWorldSpec& world, std::vector<std::string>& problems) {
    const AmountSettingSpec& setting = world.amountSetting;
    if (setting.options.empty()) problems.push_back("amount setting: no options");
    if (setting.multipliers.size() != setting.options.size())
        problems.push_back(engine::Format("amount setting: {0} multipliers for {1} options",
                                          setting.multipliers.size(), setting.options.size()));
    if (setting.defaultOption < 0 || setting.defaultOption >= static_cast<int>(setting.options.size()))
        problems.push_back(
            engine::Format("amount setting: no option {0} to start with", setting.defaultOption));
    // The largest multiplier sets the most food that can be asked for. With none listed, 1 stands
    // for the plain amount, and max_element isn't run on an empty range, where its result can't be
    // read.
    const float most = setting.multipliers.empty()
                           ? 1.0f
                           : *std::max_element(setting.multipliers.begin(), setting.multipliers.end());
    // Rounded down by the cast: 25 pieces at 1.5 make 37.5, so a pool of 37 passes and one of 36
    // is reported.
    const auto mostFood = static_cast<int>(most * static_cast<float>(world.food.amount));
    if (world.food.pool < mostFood)
        problems.push_back(
            engine::Format("food: a pool of {0} for as many as {1} pieces", world.food.pool, mostFood));
}

}  // namespace

OpenWorldSpec LoadOpenWorld(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kOpenWorldFile, errors);
    return json ? OpenWorldFrom(*json, errors) : OpenWorldSpec{};
}

OpenWorldSpec ReadOpenWorld(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kOpenWorldFile, errors);
    return json ? OpenWorldFrom(*json, errors) : OpenWorldSpec{};
}

std::vector<std::string> CheckReferences(const OpenWorldSpec& world, const EatingSpec& eating,
                                         float arenaRadius) {
    std::vector<std::string> problems;
    if (world.food.foods.empty()) problems.push_back("food: nothing to stock");
    for (const std::string& name : world.food.foods) {
        if (!eating.Food(name)) problems.push_back("food: no food '" + name + "'");
    }
    // The distance from the centre to a corner is half the diagonal: a grid of 60 by 80 gives 50,
    // which fits an arena of radius 51 with the margin of 1 and not one of 50.5.
    const float corner = std::hypot(world.grid.width / 2.0f, world.grid.height / 2.0f);
    if (corner > arenaRadius - kRimMargin)
        problems.push_back(engine::Format(
            "grid: its corners lie {0} from the centre, past the arena's rim at {1}", corner, arenaRadius));
    CheckAmountSetting(world, problems);
    // Swallowed food stays with its eater until swallowTime is over, so the body has to last
    // longer; equal times are reported too, since nothing here fixes which goes first.
    if (world.enemies.removeDelay <= eating.swallowTime)
        problems.push_back(engine::Format(
            "enemies: a dead body removed after {0} s would take food it swallowed ({1} s) with it",
            world.enemies.removeDelay, eating.swallowTime));
    // Spawners, presences and tags are matched by these keys, so a shared one would mix the counts
    // of food and enemies.
    if (world.food.key.empty() || world.enemies.key.empty() || world.food.key == world.enemies.key)
        problems.push_back("the food and the enemies need keys of their own");
    if (world.locations.empty()) problems.push_back("no locations");
    // The name makes the background's resource path, so two of the same would claim one path. Each
    // pair is compared once: a name listed three times gives three lines.
    for (size_t i = 0; i < world.locations.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (world.locations[j].name == world.locations[i].name)
                problems.push_back("location " + world.locations[i].name + " is listed twice");
        }
    }
    return problems;
}

}  // namespace content
