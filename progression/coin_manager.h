#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

class ValueMultiplier;

namespace Economy::Coins {

// One currency, its amount kept in the stored preferences under coinTag. So far the
// transactions and earning; loading, prices and viewers are still to come.
class CoinManager : public engine::DataAsset {
public:
    std::string coinTag;
    std::string coinName;  // shown after an earned amount
    std::string coinFullName;
    engine::Color coinColor = engine::Color::white();
    // Earning multipliers; the boosters that add them keep them alive.
    std::vector<std::shared_ptr<const ValueMultiplier>> multipliers;
    float priceMultiplier = 1.0f;  // scales the prices that ask for it
    // New amount and difference, after the amount is stored.
    engine::Event<int, int> OnCoinUpdated;

    int Coins() const { return coins; }
    // Adds to the stored amount (read again first, held at the ends of the int range),
    // stores and announces it.
    void Transact(int delta);
    // Pays the player: the base plus each enabled multiplier's share, each truncated.
    int Earn(int base);

private:
    int coins = 0;
};

}  // namespace Economy::Coins
