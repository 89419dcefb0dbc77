#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
struct Sprite;
}

class ValueMultiplier;

namespace Economy::Coins {

// Product analytics report a premium currency for Premium and a soft one otherwise.
enum class CoinType { Simple = 0, Premium = 1 };

// One currency, its amount kept in the stored preferences under coinTag. The stored amount
// is the truth: every transaction reads it again first, and stores before it announces.
// Amounts stay inside the int range.
class CoinManager : public engine::DataAsset {
public:
    std::string coinTag;
    std::string coinName;  // shown after an earned amount
    std::string coinFullName;
    std::shared_ptr<const engine::Sprite> coinIcon;       // of the viewers
    std::shared_ptr<const engine::Sprite> coinSmallIcon;  // of a coin prize
    CoinType coinType = CoinType::Simple;
    engine::Color coinColor = engine::Color::white();
    // Earning multipliers; the boosters that add them keep them alive.
    std::vector<std::shared_ptr<const ValueMultiplier>> multipliers;
    float priceMultiplier = 1.0f;  // scales the prices that ask for it
    // New amount and difference, after the amount is stored.
    engine::Event<int, int> OnCoinUpdated;
    int startTransact = 0;  // added to the stored amount at every load
    engine::Event<> OnInitialized;

    int Coins() const { return coins; }
    // Adds to the stored amount (read again first, held at the ends of the int range),
    // stores and announces it.
    void Transact(int delta);
    // Pays the player: the base plus each enabled multiplier's share, each truncated.
    int Earn(int base);
    bool Initialized() const { return initialized; }
    // Reads the stored amount (creating it as 0 when missing) and announces it with no difference.
    void RestoreCoins();
    // Adds to the amount in memory, stores and announces it.
    void UpdateCoins(int delta);
    // Stores the amount in memory and announces it with no difference.
    void UpdateCoins();
    // Multipliers added before the load are lost with it.
    void AddEarningmultiplier(std::shared_ptr<const ValueMultiplier> multiplier);
    void RemoveEarningmultiplier(const std::shared_ptr<const ValueMultiplier>& multiplier);

    // The load: a new multiplier list, the stored amount, the start amount added, a log line,
    // then OnInitialized.
    void OnEnable() override;

private:
    int coins = 0;
    bool initialized = false;
};

}  // namespace Economy::Coins
