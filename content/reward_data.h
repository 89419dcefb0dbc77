#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace content {

// A prize of assets/rewards.json, paid into a purse ("plasma" or "genes").
struct RewardItemSpec {
    std::string id;
    std::string name;  // phrase names
    std::string info;
    std::string icon;
    engine::Color color = engine::Color::white();
    std::string currency;
    int quantity = 1;
    float chance = 1.0f;  // its weight in a list draw
};

struct RewardPoolEntrySpec {
    std::string item;
    float chance = 1.0f;
};

struct RewardPoolSpec {
    std::string id;
    std::vector<RewardPoolEntrySpec> entries;
};

// A tier: its prize, and the pool it is drawn from at each reset when it names one.
struct RewardTierSpec {
    std::string item;
    std::string pool;
};

struct RewardPassSpec {
    std::string key;
    int nextResetHours = 24;
    std::vector<RewardTierSpec> tiers;
};

struct PrizeStepSpec {
    std::string currency;
    int value = 0;
};

struct PrizeScrollerSpec {
    std::string name;  // the scroller's object, under whose name the reached step is kept
    std::vector<PrizeStepSpec> steps;
};

struct RewardsSpec {
    std::vector<RewardItemSpec> items;
    std::vector<RewardPoolSpec> pools;
    RewardPassSpec pass;
    PrizeScrollerSpec prizeScroller;

    const RewardItemSpec* Item(std::string_view id) const;
    const RewardPoolSpec* Pool(std::string_view id) const;
};

// Reads assets/rewards.json, or the same from a file's text, checking every record and
// that every reference resolves; each problem is one line of errors.
RewardsSpec LoadRewards(std::vector<std::string>& errors);
RewardsSpec ReadRewards(std::string_view text, std::vector<std::string>& errors);

}  // namespace content
