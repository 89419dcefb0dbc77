/*
 * Reads the rewards file into a RewardsSpec and checks it on the way. Problems are added to the
 * caller's list as text and reading goes on, so one pass can report several of them and the result
 * may hold faulty records. Items are read first, then pools, then the pass, because the later
 * readers look up ids in what the earlier ones stored. Both public entry points end in the same
 * reader and differ in where the text comes from.
 */
#include "content/reward_data.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/asset_reader.h"
#include "engine/core/format.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kRewardsFile = "rewards.json";
constexpr Range kQuantityRange{1, 1000000};
// From one hour to a year of them: 24 * 365 is 8760.
constexpr Range kHoursRange{1, 24 * 365};

bool IsCurrency(const std::string& name) {
    return name == "plasma" || name == "genes";
}

// Reports an unknown currency but leaves the value as it is; the caller still stores it.
void CheckCurrency(AssetReader& read, const std::string& currency, const std::string& where) {
    if (!IsCurrency(currency)) read.Error(where, "'currency' is plasma or genes, not '" + currency + "'");
}

// A weight of a draw: finite and not below 0.
float Weight(AssetReader& read, const Json& json, const std::string& where) {
    const float chance = read.Optional<float>(json, "chance", where, 1.0f);
    // The finite test also turns away NaN and infinity. A weight of -0.5 is reported and counts as
    // 0, so it cannot lower a pool's sum; 0 itself is accepted.
    if (std::isfinite(chance) && chance >= 0.0f) return chance;
    read.Error(where, "'chance' must be a number of 0 or more");
    return 0.0f;
}

// The id of a record, noted when it is empty or taken.
std::string Id(AssetReader& read, const Json& json, const std::string& where, std::set<std::string>& taken) {
    std::string id = read.Get<std::string>(json, "id", where, "");
    if (id.empty()) read.Error(where, "'id' must name it");
    // insert both tests and notes the id. Empty ids stay out of the set, so two records without an
    // id are each told that it is empty, not that it is taken.
    if (!id.empty() && !taken.insert(id).second) read.Error(where, "the id '" + id + "' is taken");
    return id;
}

// Fills spec.items, which the pool and pass readers search afterwards. A record with errors is
// stored too, so a later reference to its id still resolves and does not cause a second,
// misleading message.
void ReadItems(AssetReader& read, const Json& json, RewardsSpec& spec) {
    const Json* items = read.Array(json, "items", kRewardsFile);
    std::set<std::string> ids;
    // The pointer test in the condition makes a missing array run the loop zero times. The other
    // readers' loops do the same.
    for (size_t i = 0; items && i < items->size(); ++i) {
        const Json& entry = (*items)[i];
        const std::string where = engine::Format("{0}: items[{1}]", kRewardsFile, i);
        RewardItemSpec item;
        item.id = Id(read, entry, where, ids);
        item.name = read.Get<std::string>(entry, "name", where, "");
        item.info = read.Get<std::string>(entry, "info", where, "");
        item.icon = read.Get<std::string>(entry, "icon", where, "");
        item.color = read.ColorOf(entry, "color", where);
        item.currency = read.Get<std::string>(entry, "currency", where, "");
        CheckCurrency(read, item.currency, where);
        // The quantity is held to kQuantityRange, 1 to 1000000, so a valid item pays something.
        item.quantity = read.Count(entry, "quantity", where, kQuantityRange, 1);
        item.chance = Weight(read, entry, where);
        spec.items.push_back(std::move(item));
    }
}

// Needs spec.items to be complete, as each entry's item is looked up there. Ids are unique among
// pools; a pool may share its id with an item, since each reader keeps its own set.
void ReadPools(AssetReader& read, const Json& json, RewardsSpec& spec) {
    const Json* pools = read.Array(json, "pools", kRewardsFile);
    std::set<std::string> ids;
    for (size_t p = 0; pools && p < pools->size(); ++p) {
        const Json& entry = (*pools)[p];
        const std::string where = engine::Format("{0}: pools[{1}]", kRewardsFile, p);
        RewardPoolSpec pool;
        pool.id = Id(read, entry, where, ids);
        const Json* entries = read.Array(entry, "entries", where);
        float sum = 0.0f;
        for (size_t e = 0; entries && e < entries->size(); ++e) {
            const std::string at = engine::Format("{0}.entries[{1}]", where, e);
            RewardPoolEntrySpec drawn;
            drawn.item = read.Get<std::string>((*entries)[e], "item", at, "");
            if (!spec.Item(drawn.item)) read.Error(at, "no reward item is called '" + drawn.item + "'");
            drawn.chance = Weight(read, (*entries)[e], at);
            sum += drawn.chance;
            pool.entries.push_back(std::move(drawn));
        }
        // The weights need not add up to 1, but something must be drawable. Weights 2, 1 and -1
        // sum to 3, as the last counts as 0; an empty entry list sums to 0 and is reported here.
        if (sum <= 0.0f) read.Error(where, "a pool needs entries with a chance above 0");
        spec.pools.push_back(std::move(pool));
    }
}

// Checks tiers against items and pools, so it runs after both have been read. Without a pass
// object the spec keeps its defaults.
void ReadPass(AssetReader& read, const Json& json, RewardsSpec& spec) {
    const Json* pass = read.Object(json, "pass", kRewardsFile);
    if (!pass) return;
    const std::string where = std::string(kRewardsFile) + ": pass";
    spec.pass.key = read.Get<std::string>(*pass, "key", where, "");
    if (spec.pass.key.empty()) read.Error(where, "'key' must name where the pass is kept");
    spec.pass.nextResetHours = read.Count(*pass, "nextResetHours", where, kHoursRange, 24);
    const Json* tiers = read.Array(*pass, "tiers", where);
    for (size_t t = 0; tiers && t < tiers->size(); ++t) {
        const std::string at = engine::Format("{0}.tiers[{1}]", where, t);
        RewardTierSpec tier;
        tier.item = read.Get<std::string>((*tiers)[t], "item", at, "");
        if (!spec.Item(tier.item)) read.Error(at, "no reward item is called '" + tier.item + "'");
        tier.pool = read.Optional<std::string>((*tiers)[t], "pool", at, "");
        // The pool is optional: an empty name means a fixed prize and is not looked up.
        if (!tier.pool.empty() && !spec.Pool(tier.pool))
            read.Error(at, "no pool is called '" + tier.pool + "'");
        spec.pass.tiers.push_back(std::move(tier));
    }
    // Testing tiers first keeps this message for an array that is there but has no elements. The
    // prize scroller's check on steps works the same way.
    if (tiers && spec.pass.tiers.empty()) read.Error(where, "the pass needs tiers");
}

// Stands apart from the other records: steps name a currency and a value directly, so no item or
// pool lookup is needed here.
void ReadPrizeScroller(AssetReader& read, const Json& json, RewardsSpec& spec) {
    const Json* scroller = read.Object(json, "prizeScroller", kRewardsFile);
    if (!scroller) return;
    const std::string where = std::string(kRewardsFile) + ": prizeScroller";
    spec.prizeScroller.name = read.Get<std::string>(*scroller, "name", where, "");
    if (spec.prizeScroller.name.empty()) read.Error(where, "'name' must name the scroller");
    const Json* steps = read.Array(*scroller, "steps", where);
    for (size_t s = 0; steps && s < steps->size(); ++s) {
        const std::string at = engine::Format("{0}.steps[{1}]", where, s);
        PrizeStepSpec step;
        step.currency = read.Get<std::string>((*steps)[s], "currency", at, "");
        CheckCurrency(read, step.currency, at);
        step.value = read.Count((*steps)[s], "value", at, kQuantityRange, 0);
        spec.prizeScroller.steps.push_back(std::move(step));
    }
    if (steps && spec.prizeScroller.steps.empty()) read.Error(where, "the scroller needs steps");
}

// The order of the four readers matters: moving ReadPools above ReadItems would report every pool
// entry's item as unknown.
RewardsSpec RewardsFrom(const Json& json, std::vector<std::string>& errors) {
    RewardsSpec spec;
    if (!IsDocument(json, kRewardsFile, errors)) return spec;
    AssetReader read(errors);
    ReadItems(read, json, spec);
    ReadPools(read, json, spec);
    ReadPass(read, json, spec);
    ReadPrizeScroller(read, json, spec);
    return spec;
}

}  // namespace

// A linear search in file order, so of two records with one id the first is found. The pointer
// leads into the vector and may dangle once items is changed; null means no such id.
const RewardItemSpec* RewardsSpec::Item(std::string_view id) const {
    const auto found = std::ranges::find(items, id, &RewardItemSpec::id);
    return found == items.end() ? nullptr : &*found;
}

// Same rules as Item, over the pools.
const RewardPoolSpec* RewardsSpec::Pool(std::string_view id) const {
    const auto found = std::ranges::find(pools, id, &RewardPoolSpec::id);
    return found == pools.end() ? nullptr : &*found;
}

// When the file cannot be read or parsed, the caller gets an empty spec, so errors has to be
// looked at to tell that from real data.
RewardsSpec LoadRewards(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kRewardsFile, errors);
    return json ? RewardsFrom(*json, errors) : RewardsSpec{};
}

RewardsSpec ReadRewards(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kRewardsFile, errors);
    return json ? RewardsFrom(*json, errors) : RewardsSpec{};
}

}  // namespace content
