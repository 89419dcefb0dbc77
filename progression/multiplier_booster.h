#pragma once

#include <memory>

#include "engine/core/object.h"
#include "foundation/advanced_parameter.h"
#include "progression/base_booster.h"

namespace Economy::Coins {
class CoinManager;
}

namespace Zorv::Player::Progress {
class LevelManager;
}

namespace Zorv::Player::Progress::Boosters {

// A booster that adds an earning multiplier while it runs.
class MultiplierBooster : public BaseBooster {
public:
    std::shared_ptr<ValueMultiplier> mutliplier = std::make_shared<ValueMultiplier>();

    ValueMultiplier& Mutliplier() const { return *mutliplier; }
};

// Multiplies what a currency earns; its stored start is picked up once the currency has loaded.
class CoinBooster : public MultiplierBooster {
public:
    engine::Ref<Economy::Coins::CoinManager> coinManager;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Apply() override;
    void UnApply() override;
};

// Multiplies the XP earned; its stored start is picked up once the level manager has loaded.
class XPBooster : public MultiplierBooster {
public:
    engine::Ref<LevelManager> levelManager;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Apply() override;
    void UnApply() override;
};

}  // namespace Zorv::Player::Progress::Boosters
