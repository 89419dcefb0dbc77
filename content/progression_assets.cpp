/*
 * Registers the progression assets as factories: one for each of the two currencies, and one for
 * the level manager that refers to them. The level manager's factory finds both currencies and the
 * talent tree by path, so the path constants are what ties the assets together.
 */
#include "content/progression_assets.h"

#include <memory>

#include "customisation/talent_tree.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"

namespace content {

namespace {

// The factory keeps its own copy of spec, so it does not depend on the caller's EatingSpec still
// being alive when it runs.
void RegisterCurrency(const char* path, const CurrencySpec& spec) {
    engine::Resources::RegisterAsset(path, [spec] {
        auto currency = std::make_unique<Economy::Coins::CoinManager>();
        currency->coinTag = spec.key;
        currency->coinName = spec.name;
        currency->coinFullName = spec.fullName;
        currency->coinColor = spec.color;
        currency->coinIcon = engine::Sprites::Get(spec.icon);
        currency->coinSmallIcon = engine::Sprites::Get(spec.smallIcon);
        currency->coinType = spec.type;
        currency->startTransact = spec.startTransact;
        currency->priceMultiplier = spec.priceMultiplier;
        return currency;
    });
}

}  // namespace

void RegisterProgressionAssets(const EatingSpec& eating, const char* levelsPath) {
    RegisterCurrency(kPlasmaPath, eating.plasma);
    RegisterCurrency(kGenesPath, eating.genes);
    // The three loads sit inside the factory, so they see whatever is registered when it runs, not
    // when this function is called.
    engine::Resources::RegisterAsset(levelsPath, [] {
        auto levels = std::make_unique<Zorv::Player::Progress::LevelManager>();
        levels->plasma = engine::Resources::Load<Economy::Coins::CoinManager>(kPlasmaPath);
        levels->gen = engine::Resources::Load<Economy::Coins::CoinManager>(kGenesPath);
        levels->talentTree = engine::Resources::Load<Zorv::Microbes::Talents::TalentTree>(kTalentTreePath);
        return levels;
    });
}

}  // namespace content
