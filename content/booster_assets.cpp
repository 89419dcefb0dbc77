/*
 * Registers boosters, their shop products and their manager as assets, and builds the on-screen
 * rows that follow them. RegisterBoosters only hands Resources factory lambdas; a booster, a
 * product or the manager is made when its lambda is called. The manager finds its boosters by the
 * paths they were registered under, and each row then finds the manager by path and follows it
 * through listener events. Registration therefore has to come before BuildBoosterListeners, which
 * builds nothing when no manager loads.
 */
#include "content/booster_assets.h"

#include <algorithm>
#include <memory>

#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/scene_flow.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/booster_listener.h"
#include "progression/booster_manager.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/multiplier_booster.h"
#include "progression/parameter_changer_booster.h"
#include "progression/product.h"

namespace content {

namespace {

using namespace Zorv::Player::Progress::Boosters;
using Zorv::Player::Progress::LevelManager;

// Also the icon's side and the step from row to row; the time text gets the remaining 220 - 48 =
// 172 of the width.
constexpr float kRowHeight = 48.0f;
constexpr float kRowWidth = 220.0f;

// Each case fills the members only its own class has while the pointer still has that type, then
// moves it into the base pointer for the shared fields below. A new BoosterKind needs a case here,
// since those lines dereference booster.
std::unique_ptr<BaseBooster> MakeBooster(const BoosterSpec& spec) {
    std::unique_ptr<BaseBooster> booster;
    auto* levels = engine::Resources::Load<LevelManager>(kLevelManagerPath);
    switch (spec.kind) {
        case BoosterKind::Coins: {
            auto coins = std::make_unique<CoinBooster>();
            coins->mutliplier->multiplier = spec.multiplier;
            // Any currency but "genes" ends up as plasma, an empty one included. Wrong names are
            // reported earlier, when the data is read.
            coins->coinManager = engine::Resources::Load<Economy::Coins::CoinManager>(
                spec.currency == "genes" ? kGenesPath : kPlasmaPath);
            booster = std::move(coins);
            break;
        }
        case BoosterKind::XP: {
            auto xp = std::make_unique<XPBooster>();
            xp->mutliplier->multiplier = spec.multiplier;
            xp->levelManager = levels;
            booster = std::move(xp);
            break;
        }
        case BoosterKind::Parameters: {
            auto changer = std::make_unique<ParameterChangerBooster>();
            changer->levelManager = levels;
            for (const auto& [parameter, value] : spec.changers) {
                MicrobeParameterChanger& made = changer->microbeParameterChangers.emplace_back();
                made.parameter = parameter;
                made.valueMultiplier = value;
            }
            booster = std::move(changer);
            break;
        }
    }
    booster->key = spec.key;
    booster->name = spec.name;
    booster->info = spec.info;
    booster->image = engine::Sprites::Get(spec.icon);
    booster->color = spec.color;
    booster->hours = spec.hours;
    booster->minutes = spec.minutes;
    booster->seconds = spec.seconds;
    return booster;
}

// A list's row: hidden until one of its boosters runs.
void BuildListener(engine::Transform& parent, engine::Vector2 at, const BoosterList& list) {
    engine::GameObject& root = engine::GameObject::Create("Booster " + list.ListID(), &parent);
    auto& rect = engine::RectTransform::Of(root);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({kRowWidth, kRowHeight});
    rect.SetAnchoredPosition(at);
    // The listener sits on root and only this child is switched on and off, so hiding the row does
    // not deactivate the object that has to hear the next start.
    engine::GameObject& shown = engine::GameObject::Create("Shown", &root.transform());
    engine::RectTransform::Of(shown).SetSizeDelta({kRowWidth, kRowHeight});
    engine::Image& icon =
        BuildImage("Icon", shown.transform(), {0.0f, 0.5f}, {kRowHeight, kRowHeight}, engine::Color::white());
    // The icon is centred 24 in from the left edge and covers 0 to 48; the text is centred 86 in
    // from the right edge and covers 48 to 220, so they meet without overlapping.
    engine::RectTransform::Of(icon.gameObject()).SetAnchoredPosition({0.5f * kRowHeight, 0.0f});
    engine::Text& time =
        BuildText("Time", shown.transform(), {1.0f, 0.5f}, {kRowWidth - kRowHeight, kRowHeight}, "", 30);
    engine::RectTransform::Of(time.gameObject())
        .SetAnchoredPosition({-0.5f * (kRowWidth - kRowHeight), 0.0f});
    icon.SetRaycastTarget(false);
    time.SetRaycastTarget(false);
    shown.SetActive(false);

    auto& listener = root.AddComponent<BoosterListener>();
    listener.boosterManager = engine::Resources::Load<BoosterManager>(kBoosterManagerPath);
    listener.listId = list.ListID();
    // One row serves the whole list, so a single booster with hours is enough to give it the
    // longer format. The doubled backslashes leave one before each colon.
    if (std::ranges::any_of(list.Boosters(), [](const BaseBooster* b) { return b->Hours() > 0; }))
        listener.timeFormat = "hh\\:mm\\:ss";
    listener.OnIcon.AddListener(&icon, &engine::Image::SetSprite);
    listener.OnTimeRest.AddListener(&time, &engine::Text::SetText);
    // The row is held through a Ref and tested on each call, so an event that comes after the row
    // is gone does nothing.
    listener.OnActivate.AddListener([row = engine::Ref(&shown)] {
        if (row) row->SetActive(true);
    });
    listener.OnDeactivate.AddListener([row = engine::Ref(&shown)] {
        if (row) row->SetActive(false);
    });
}

// Bought in the shop, one copy spent by each start.
std::unique_ptr<Economy::Products::Product> MakeProduct(const BoosterSpec& spec) {
    auto product = std::make_unique<Economy::Products::Product>();
    product->name = spec.name;
    product->info = spec.info;
    // The same path RegisterBoosters registers the product under, so the tag leads back to the
    // asset.
    product->tag = BoosterProductPath(spec.key);
    product->type = "Booster";
    product->consumingType = Economy::Products::ConsumingType::Consumable;
    Economy::Coins::Price price;
    price.price = spec.price;
    price.coinManager = engine::Resources::Load<Economy::Coins::CoinManager>(
        spec.priceCurrency == "genes" ? kGenesPath : kPlasmaPath);
    price.sellPercent = 0.5f;
    product->prices.prices.push_back(price);
    return product;
}

}  // namespace

// Both the registration and the product's tag are built here, which keeps the two equal.
std::string BoosterProductPath(const std::string& key) {
    return "Products/Boosters/" + key;
}

// Problems do not stop the registration: whatever could be read is registered, and an unreadable
// file still gives a manager, one without lists.
std::vector<std::string> RegisterBoosters() {
    std::vector<std::string> errors;
    RegisterBoosters(LoadBoosters(errors));
    return errors;
}

void RegisterBoosters(const BoostersSpec& spec) {
    // Runs parallel to spec.lists: paths[i] holds the booster paths of lists[i], in the same
    // order. The manager's factory relies on this.
    std::vector<std::vector<std::string>> paths;
    for (const BoosterListSpec& list : spec.lists) {
        std::vector<std::string>& listPaths = paths.emplace_back();
        for (const BoosterSpec& booster : list.boosters) {
            listPaths.push_back(kBoostersFolder + booster.key);
            // The booster is captured by value because the factory can run after the caller's spec
            // is gone; a reference would dangle.
            engine::Resources::RegisterAsset(listPaths.back(), [booster] { return MakeBooster(booster); });
            engine::Resources::RegisterAsset(BoosterProductPath(booster.key),
                                             [booster] { return MakeProduct(booster); });
        }
    }
    // Copies spec and paths for the same reason.
    engine::Resources::RegisterAsset(kBoosterManagerPath, [spec, paths] {
        auto manager = std::make_unique<BoosterManager>();
        for (size_t i = 0; i < spec.lists.size(); ++i) {
            std::vector<BaseBooster*> boosters;
            for (const std::string& path : paths[i]) {
                // A booster that fails to load is skipped, but its list is still added, so the
                // manager keeps every list of the file, if need be an empty one.
                if (auto* booster = engine::Resources::Load<BaseBooster>(path)) boosters.push_back(booster);
            }
            manager->AddList(spec.lists[i].id, spec.lists[i].name, std::move(boosters));
        }
        return manager;
    });
}

void BuildBoosterListeners(engine::Transform& parent, engine::Vector2 topCentre) {
    auto* manager = engine::Resources::Load<BoosterManager>(kBoosterManagerPath);
    if (!manager) return;
    // Each row is placed by its centre, half a row below its top: 24, 72, 120 and so on under
    // topCentre.
    for (size_t i = 0; i < manager->lists.size(); ++i)
        BuildListener(parent, topCentre - engine::Vector2{0.0f, (static_cast<float>(i) + 0.5f) * kRowHeight},
                      *manager->lists[i]);
}

}  // namespace content
