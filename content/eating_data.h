#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "progression/coin_manager.h"

namespace content {

// One currency of assets/currencies.json.
struct CurrencySpec {
    std::string key;   // where its amount is stored
    std::string name;  // shown after an earned amount
    std::string fullName;
    engine::Color color = engine::Color::white();
    std::string icon;       // a sprite name: the purse's icon
    std::string smallIcon;  // a coin prize's
    Economy::Coins::CoinType type = Economy::Coins::CoinType::Simple;
    int startTransact = 0;  // added at every load
    float priceMultiplier = 1.0f;
};

struct PriceSpec {
    std::string currency;  // "plasma" or "genes"
    int amount = 0;
};

// One food kind of assets/food.json.
struct FoodSpec {
    std::string name;
    std::string sprite;
    engine::Color color = engine::Color::white();
    float size = 0.5f;
    int xp = 1;
    int hp = 3;
    std::vector<std::string> tags;
    std::vector<PriceSpec> coins;
};

// How a mouth eats; its trigger reaches this many body radii from the centre.
struct MouthSpec {
    float reach = 1.1f;
    float catchTime = 0.25f;
    float catchBack = 0.75f;
    int nearestBones = 3;
};

struct DropSpec {
    std::string food;
    float chance = 0.5f;
    float explosionDistance = 5.0f;
    bool atOnce = true;
};

struct EatingSpec {
    CurrencySpec plasma;
    CurrencySpec genes;
    float swallowTime = 1.0f;  // seconds an eaten food stays for its swallowing
    std::vector<FoodSpec> foods;
    MouthSpec mouth;
    std::vector<DropSpec> enemyDrops;

    const FoodSpec* Food(const std::string& name) const;
};

// Reads assets/currencies.json and assets/food.json; what is missing or malformed is listed
// in errors, one line each, and left at its default.
EatingSpec LoadEating(std::vector<std::string>& errors);
// The same from the two files' texts.
EatingSpec ReadEating(std::string_view currencies, std::string_view food, std::vector<std::string>& errors);
// What the data refers to and cannot find: unknown foods, currencies and sprites (the
// currencies' icons among them), and food listed twice.
std::vector<std::string> CheckReferences(const EatingSpec& eating);

}  // namespace content
