/*
 * Reads the booster lists into a BoostersSpec, going from BoostersFrom through each list to
 * ReadBooster and on to ReadPrice. A bad field adds a line to errors and reading goes on, so the
 * returned spec can still hold values that were reported, and callers have to look at errors to
 * know whether it is usable. Keys and list ids are tracked across the whole document to find
 * repeats.
 */
#include "content/booster_data.h"

#include <set>

#include "content/asset_reader.h"
#include "content/play_data.h"
#include "engine/core/format.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kBoostersFile = "boosters.json";
// Up to 8760 hours, a year of 365 days.
constexpr Range kHoursRange{0, 24 * 365};
// Bounds the seconds too.
constexpr Range kMinutesRange{0, 59};
constexpr Range kPriceRange{1, 1000000};

// An unknown or empty name is reported and then treated as Coins, so the same booster can also
// draw errors about its multiplier and currency.
BoosterKind KindNamed(AssetReader& read, const std::string& name, const std::string& where) {
    if (name == "XP") return BoosterKind::XP;
    if (name == "Parameters") return BoosterKind::Parameters;
    if (name != "Coins") read.Error(where, "kind is Coins, XP or Parameters, not '" + name + "'");
    return BoosterKind::Coins;
}

bool IsCurrency(const std::string& name) {
    return name == "plasma" || name == "genes";
}

void ReadPrice(AssetReader& read, const Json& json, const std::string& where, BoosterSpec& booster) {
    const Json* price = read.Object(json, "price", where);
    // Without a price object the currency stays empty and the price 0.
    if (!price) return;
    const std::string at = where + ".price";
    booster.priceCurrency = read.Get<std::string>(*price, "currency", at, "");
    if (!IsCurrency(booster.priceCurrency))
        read.Error(at, "'currency' is plasma or genes, not '" + booster.priceCurrency + "'");
    // The fallback 0 lies below the smallest valid price of 1, so it cannot be mistaken for a real
    // one.
    booster.price = read.Count(*price, "amount", at, kPriceRange, 0);
}

BoosterSpec ReadBooster(AssetReader& read, const Json& json, const std::string& where) {
    BoosterSpec booster;
    booster.key = read.Get<std::string>(json, "key", where, "");
    if (booster.key.empty()) read.Error(where, "'key' must name the booster");
    booster.name = read.Get<std::string>(json, "name", where, "");
    booster.info = read.Get<std::string>(json, "info", where, "");
    booster.icon = read.Get<std::string>(json, "icon", where, "");
    booster.color = read.ColorOf(json, "color", where);
    booster.hours = read.Count(json, "hours", where, kHoursRange, 0, false);
    booster.minutes = read.Count(json, "minutes", where, kMinutesRange, 0, false);
    booster.seconds = read.Count(json, "seconds", where, kMinutesRange, 0, false);
    // Each part falls back to 0, so a booster may give just one of them: 30 seconds alone is
    // enough, while three zeros are reported.
    if (booster.hours == 0 && booster.minutes == 0 && booster.seconds == 0)
        read.Error(where, "a booster must last some time");
    booster.kind = KindNamed(read, read.Get<std::string>(json, "kind", where, ""), where);
    // Has to come before the parameter branch, which returns early and would otherwise leave those
    // boosters without a price.
    ReadPrice(read, json, where, booster);
    if (booster.kind == BoosterKind::Parameters) {
        if (const Json* changers = read.Array(json, "changers", where))
            ReadChangers(read, *changers, where, booster.changers);
        // Catches both a missing array and one that yielded no changers.
        if (booster.changers.empty()) read.Error(where, "a parameter booster needs changers");
        return booster;
    }
    // Reached by coin and XP boosters only. A missing multiplier becomes 0 and so fails the test
    // below.
    booster.multiplier = read.Get<float>(json, "multiplier", where, 0.0f);
    if (booster.multiplier <= 0.0f) read.Error(where, "'multiplier' must be above 0");
    if (booster.kind == BoosterKind::Coins) {
        booster.currency = read.Get<std::string>(json, "currency", where, "");
        if (!IsCurrency(booster.currency))
            read.Error(where, "'currency' is plasma or genes, not '" + booster.currency + "'");
    }
    return booster;
}

BoostersSpec BoostersFrom(const Json& json, std::vector<std::string>& errors) {
    BoostersSpec spec;
    if (!IsDocument(json, kBoostersFile, errors)) return spec;
    AssetReader read(errors);
    const Json* lists = read.Array(json, "lists", kBoostersFile);
    if (!lists) return spec;
    // Declared outside the loop because a key must be unique over all lists, not just within its
    // own: it forms the booster's asset path.
    std::set<std::string> keys;
    std::set<std::string> ids;
    for (size_t i = 0; i < lists->size(); ++i) {
        const Json& entry = (*lists)[i];
        const std::string where = engine::Format("{0}: lists[{1}]", kBoostersFile, i);
        BoosterListSpec list;
        list.id = read.Get<std::string>(entry, "id", where, "");
        list.name = read.Get<std::string>(entry, "name", where, "");
        if (!ids.insert(list.id).second) read.Error(where, "the list id '" + list.id + "' is taken");
        const Json* boosters = read.Array(entry, "boosters", where);
        // The null test comes first, so a list without boosters skips the loop and is still
        // stored, empty.
        for (size_t b = 0; boosters && b < boosters->size(); ++b) {
            const std::string at = engine::Format("{0}.boosters[{1}]", where, b);
            BoosterSpec booster = ReadBooster(read, (*boosters)[b], at);
            // insert returns false in second for a key already seen. The booster is kept all the
            // same, and the key is copied into the set before the next line moves the booster
            // away.
            if (!keys.insert(booster.key).second) read.Error(at, "the key '" + booster.key + "' is taken");
            list.boosters.push_back(std::move(booster));
        }
        spec.lists.push_back(std::move(list));
    }
    return spec;
}

}  // namespace

// An unreadable file gives a spec without lists.
BoostersSpec LoadBoosters(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kBoostersFile, errors);
    return json ? BoostersFrom(*json, errors) : BoostersSpec{};
}

BoostersSpec ReadBoosters(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kBoostersFile, errors);
    return json ? BoostersFrom(*json, errors) : BoostersSpec{};
}

}  // namespace content
