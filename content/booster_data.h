#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "microbe/microbe_parameter.h"

namespace content {

enum class BoosterKind { Coins, XP, Parameters };

// One booster of assets/boosters.json.
struct BoosterSpec {
    std::string key;   // its stored start is key + "/LastStart"; also its asset path under Boosters/
    std::string name;  // phrase names
    std::string info;
    std::string icon;
    engine::Color color = engine::Color::white();
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    BoosterKind kind = BoosterKind::Coins;
    std::string currency;     // coin boosters: "plasma" or "genes"
    float multiplier = 0.0f;  // coin and XP boosters: the share added to what is earned
    std::vector<std::pair<MicrobeParameter, float>> changers;  // parameter boosters
    std::string priceCurrency;                                 // of one in the shop: "plasma" or "genes"
    int price = 0;
};

struct BoosterListSpec {
    std::string id;
    std::string name;
    std::vector<BoosterSpec> boosters;
};

struct BoostersSpec {
    std::vector<BoosterListSpec> lists;
};

// Reads assets/boosters.json, or the same from a file's text; each problem is one line of errors.
BoostersSpec LoadBoosters(std::vector<std::string>& errors);
BoostersSpec ReadBoosters(std::string_view text, std::vector<std::string>& errors);

}  // namespace content
