/*
 * Reads the currencies and the food documents into one EatingSpec and checks the names inside it.
 * The two documents fill different members, so when one fails the other's data still arrives.
 * Field errors go to a shared list while the reading goes on with defaults. Names of foods,
 * currencies and sprites are stored as plain text at first and are resolved by CheckReferences,
 * which needs the filled spec and asks engine::Sprites for the images.
 */
#include "content/eating_data.h"

#include <algorithm>

#include "content/asset_reader.h"
#include "engine/core/format.h"
#include "engine/json/json.h"
#include "engine/render/sprite.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kCurrenciesFile = "currencies.json";
constexpr const char* kFoodFile = "food.json";

constexpr Range kNearestBonesRange{0, 64};

CurrencySpec ReadCurrency(AssetReader& read, const Json* json, const std::string& where) {
    CurrencySpec currency;
    // Without an object the default currency is returned at once, so the check for an empty key at
    // the end adds no second message.
    if (!json) return currency;
    currency.key = read.Get<std::string>(*json, "key", where, "");
    currency.name = read.Get<std::string>(*json, "name", where, "");
    currency.fullName = read.Get<std::string>(*json, "fullName", where, "");
    currency.color = read.ColorOf(*json, "color", where);
    currency.icon = read.Get<std::string>(*json, "icon", where, "");
    currency.smallIcon = read.Get<std::string>(*json, "smallIcon", where, "");
    // The spec already starts as Simple, so only Premium needs an assignment. Another name is
    // reported and leaves the currency Simple.
    const std::string type = read.Get<std::string>(*json, "type", where, "Simple");
    if (type == "Premium") {
        currency.type = Economy::Coins::CoinType::Premium;
    } else if (type != "Simple") {
        read.Error(where, "type is Simple or Premium, not '" + type + "'");
    }
    currency.startTransact = read.Get<int>(*json, "startTransact", where, 0);
    currency.priceMultiplier = read.Get<float>(*json, "priceMultiplier", where, 1.0f);
    // Reported last and without stopping, so the other fields are read and the currency is still
    // returned.
    if (currency.key.empty()) read.Error(where, "a currency needs a key to be stored under");
    return currency;
}

// Numeric fallbacks come from FoodSpec, so its declaration holds the defaults. A food with a bad
// field is still returned, which keeps its name available to the drops that refer to it.
FoodSpec ReadFood(AssetReader& read, const Json& json, const std::string& where) {
    FoodSpec food;
    food.name = read.Get<std::string>(json, "name", where, "");
    food.sprite = read.Get<std::string>(json, "sprite", where, "");
    food.color = read.ColorOf(json, "color", where);
    food.size = read.Get<float>(json, "size", where, food.size);
    food.xp = read.Get<int>(json, "xp", where, food.xp);
    food.hp = read.Get<int>(json, "hp", where, food.hp);
    food.tags = read.Strings(json, "tags", where);
    if (const Json* coins = read.Array(json, "coins", where)) {
        for (size_t i = 0; i < coins->size(); ++i) {
            const std::string at = engine::Format("{0}.coins[{1}]", where, i);
            // The currency name is taken as it stands; CheckReferences decides whether it is
            // known.
            food.coins.push_back({read.Get<std::string>((*coins)[i], "currency", at, ""),
                                  read.Get<int>((*coins)[i], "amount", at, 0)});
        }
    }
    if (food.size <= 0.0f) read.Error(where, "a food needs a size above 0");
    return food;
}

// A missing mouth object gives the defaults of MouthSpec. The bone count goes through the range
// check, which allows 0 to 64; the other three values are read without one.
MouthSpec ReadMouth(AssetReader& read, const Json* json, const std::string& where) {
    MouthSpec mouth;
    if (!json) return mouth;
    mouth.reach = read.Get<float>(*json, "reach", where, mouth.reach);
    mouth.catchTime = read.Get<float>(*json, "catchTime", where, mouth.catchTime);
    mouth.catchBack = read.Get<float>(*json, "catchBack", where, mouth.catchBack);
    mouth.nearestBones = read.Count(*json, "nearestBones", where, kNearestBonesRange, mouth.nearestBones);
    return mouth;
}

DropSpec ReadDrop(AssetReader& read, const Json& json, const std::string& where) {
    DropSpec drop;
    drop.food = read.Get<std::string>(json, "food", where, "");
    drop.chance = read.Get<float>(json, "chance", where, drop.chance);
    drop.explosionDistance = read.Get<float>(json, "explosionDistance", where, drop.explosionDistance);
    drop.atOnce = read.Get<bool>(json, "atOnce", where, drop.atOnce);
    return drop;
}

// The two currencies are fixed members, not a list. A third would need its own member in
// EatingSpec, a line here, and a place in both currency checks of CheckReferences.
void ReadCurrenciesFile(const Json& json, std::vector<std::string>& errors, EatingSpec& eating) {
    if (!IsDocument(json, kCurrenciesFile, errors)) return;
    AssetReader read(errors);
    const std::string where = kCurrenciesFile;
    eating.plasma = ReadCurrency(read, read.Object(json, "plasma", where), where + ": plasma");
    eating.genes = ReadCurrency(read, read.Object(json, "genes", where), where + ": genes");
}

// Foods and drops are appended, so the spec passed in should be a fresh one, as both callers make
// it. A second call on the same spec would list each food twice.
void ReadFoodFile(const Json& json, std::vector<std::string>& errors, EatingSpec& eating) {
    if (!IsDocument(json, kFoodFile, errors)) return;
    AssetReader read(errors);
    const std::string where = kFoodFile;
    eating.swallowTime = read.Get<float>(json, "swallowTime", where, eating.swallowTime);
    if (const Json* foods = read.Array(json, "foods", where)) {
        for (size_t i = 0; i < foods->size(); ++i)
            eating.foods.push_back(ReadFood(read, (*foods)[i], engine::Format("{0}: foods[{1}]", where, i)));
    }
    eating.mouth = ReadMouth(read, read.Object(json, "mouth", where), where + ": mouth");
    if (const Json* drops = read.Array(json, "enemyDrops", where)) {
        for (size_t i = 0; i < drops->size(); ++i)
            eating.enemyDrops.push_back(
                ReadDrop(read, (*drops)[i], engine::Format("{0}: enemyDrops[{1}]", where, i)));
    }
}

}  // namespace

// Returns the first food of that name, or null if there is none. The pointer goes into the foods
// vector, so it must not be kept past a change to that vector or the life of the spec.
const FoodSpec* EatingSpec::Food(const std::string& name) const {
    auto it =
        std::find_if(foods.begin(), foods.end(), [&name](const FoodSpec& food) { return food.name == name; });
    return it == foods.end() ? nullptr : &*it;
}

EatingSpec LoadEating(std::vector<std::string>& errors) {
    EatingSpec eating;
    // An empty result skips the document and leaves its members at their defaults. Currencies go
    // first, so their messages come before those about food.
    if (auto currencies = ReadAssetFile(kCurrenciesFile, errors))
        ReadCurrenciesFile(*currencies, errors, eating);
    if (auto food = ReadAssetFile(kFoodFile, errors)) ReadFoodFile(*food, errors, eating);
    return eating;
}

EatingSpec ReadEating(std::string_view currencies, std::string_view food, std::vector<std::string>& errors) {
    EatingSpec eating;
    if (auto json = ParseAssetText(currencies, kCurrenciesFile, errors))
        ReadCurrenciesFile(*json, errors, eating);
    if (auto json = ParseAssetText(food, kFoodFile, errors)) ReadFoodFile(*json, errors, eating);
    return eating;
}

std::vector<std::string> CheckReferences(const EatingSpec& eating) {
    std::vector<std::string> problems;
    for (const FoodSpec& food : eating.foods) {
        // Procedural sprite names are let through without a lookup; other names must be found by
        // engine::Sprites.
        if (!engine::Sprites::IsProcedural(food.sprite) && !engine::Sprites::Get(food.sprite))
            problems.push_back("food " + food.name + ": no sprite '" + food.sprite + "'");
        // The count includes the food itself, so 1 is normal. The message comes once for each
        // holder of the name: two foods called A give two lines.
        if (std::count_if(eating.foods.begin(), eating.foods.end(),
                          [&food](const FoodSpec& other) { return other.name == food.name; }) > 1)
            problems.push_back("food " + food.name + " is listed twice");
        for (const PriceSpec& price : food.coins) {
            // Compared with the two fixed words, which match the member names in the currencies
            // document, and not with a currency's stored key or shown name.
            if (price.currency != "plasma" && price.currency != "genes")
                problems.push_back("food " + food.name + ": no currency '" + price.currency + "'");
        }
    }
    // Goes through pointers to the spec's own members, so nothing is copied. Two currencies with
    // two icons each make four lookups.
    for (const CurrencySpec* currency : {&eating.plasma, &eating.genes}) {
        for (const std::string* sprite : {&currency->icon, &currency->smallIcon}) {
            if (!engine::Sprites::IsProcedural(*sprite) && !engine::Sprites::Get(*sprite))
                problems.push_back("currency " + currency->fullName + ": no sprite '" + *sprite + "'");
        }
    }
    for (const DropSpec& drop : eating.enemyDrops) {
        // Possible only now that the foods are known; the drop reader stores the name unchecked.
        if (!eating.Food(drop.food)) problems.push_back("enemy drop: no food '" + drop.food + "'");
    }
    return problems;
}

}  // namespace content
