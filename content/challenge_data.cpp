/*
 * Reads the challenges and their manager's settings into a ChallengesSpec, and checks the items
 * they name. ChallengesFrom handles the manager's part, then passes each entry to ReadChallenge,
 * which turns names into enum values and falls back to a fixed choice when a name is unknown.
 * Errors are collected while reading continues, and entries with errors stay in the spec.
 * CheckReferences is a separate step for afterwards, because it needs the item list as well.
 */
#include "content/challenge_data.h"

#include <algorithm>
#include <set>

#include "content/asset_reader.h"
#include "engine/core/format.h"

namespace content {

namespace {

using engine::Json;
using Zorv::Player::Progress::Challenges::ChallengeRegularity;

constexpr const char* kChallengesFile = "challenges.json";
// Starts at 1, which leaves 0 free as the fallback of an id that could not be read.
constexpr Range kIdRange{1, 1000000};
constexpr Range kMaxRange{0, 100};
constexpr Range kRewardRange{0, 1000000};

// The file's "Weekly" is the enum's Weakly. Any other unknown name, an empty one included, is
// reported and becomes Daily.
ChallengeRegularity RegularityNamed(AssetReader& read, const std::string& name, const std::string& where) {
    if (name == "Weekly") return ChallengeRegularity::Weakly;
    if (name == "Once") return ChallengeRegularity::Once;
    if (name != "Daily") read.Error(where, "'regularity' is Daily, Weekly or Once, not '" + name + "'");
    return ChallengeRegularity::Daily;
}

// The deeds a file may use, for both the lookup and the error text. A new deed has to be added
// here as well as in DeedName, or reading will reject its name.
constexpr ChallengeDeed kDeeds[] = {
    ChallengeDeed::Kill,  ChallengeDeed::Damage,   ChallengeDeed::KillAfterDeath,
    ChallengeDeed::Skill, ChallengeDeed::Food,     ChallengeDeed::FoodHP,
    ChallengeDeed::Hook,  ChallengeDeed::ItemKill, ChallengeDeed::ItemDamage};

// Compares with DeedName's own strings, so the spelling of each deed is set in one place and
// reading and writing cannot drift apart.
ChallengeDeed DeedNamed(AssetReader& read, const std::string& name, const std::string& where) {
    for (ChallengeDeed deed : kDeeds) {
        if (name == DeedName(deed)) return deed;
    }
    // Built only once the lookup has failed. The separator is left out while names is empty,
    // giving "kill, damage, killAfterDeath" and so on.
    std::string names;
    for (ChallengeDeed deed : kDeeds) names += std::string(names.empty() ? "" : ", ") + DeedName(deed);
    read.Error(where, "'deed' is one of " + names + ", not '" + name + "'");
    return ChallengeDeed::Kill;
}

ChallengeSpec ReadChallenge(AssetReader& read, const Json& json, const std::string& where) {
    ChallengeSpec challenge;
    challenge.id = read.Count(json, "id", where, kIdRange, 0);
    challenge.key = read.Get<std::string>(json, "key", where, "");
    if (challenge.key.empty()) read.Error(where, "'key' must name the challenge");
    challenge.regularity = RegularityNamed(read, read.Get<std::string>(json, "regularity", where, ""), where);
    challenge.deed = DeedNamed(read, read.Get<std::string>(json, "deed", where, ""), where);
    // Depends on the deed read just above. An item given for any other deed is reported, not
    // silently dropped, as it would have no effect.
    if (IsItemDeed(challenge.deed)) {
        challenge.item = read.Get<std::string>(json, "item", where, "");
        if (challenge.item.empty()) read.Error(where, "'item' must name the item that does the deed");
    } else if (json.contains("item")) {
        read.Error(where, std::string("'item' is for item deeds, not ") + DeedName(challenge.deed));
    }
    challenge.target = read.Positive(json, "target", where, challenge.target);
    challenge.name = read.Get<std::string>(json, "name", where, "");
    challenge.description = read.Get<std::string>(json, "description", where, "");
    challenge.icon = read.Get<std::string>(json, "icon", where, "");
    challenge.xp = read.Count(json, "xp", where, kRewardRange, 0);
    challenge.levelBonus = read.Count(json, "levelBonus", where, kRewardRange, 0);
    const Json* coins = read.Array(json, "coins", where);
    // A null coins ends the loop at once, leaving a challenge that pays no coins.
    for (size_t i = 0; coins && i < coins->size(); ++i) {
        const Json& entry = (*coins)[i];
        const std::string at = engine::Format("{0}.coins[{1}]", where, i);
        ChallengeCoinSpec coin;
        coin.currency = read.Get<std::string>(entry, "currency", at, "");
        if (coin.currency != "plasma" && coin.currency != "genes")
            read.Error(at, "'currency' is plasma or genes, not '" + coin.currency + "'");
        coin.amount = read.Count(entry, "amount", at, kRewardRange, 0);
        coin.growth = read.Get<float>(entry, "growth", at, 0.0f);
        // Written as "not inside the range" so that NaN fails too; testing for below 0 or above 10
        // would let it through. A growth of 10.5 is reported and becomes 0, while 10 itself is
        // accepted.
        if (!(coin.growth >= 0.0f && coin.growth <= 10.0f)) {
            read.Error(at, "'growth' must lie in 0 to 10");
            coin.growth = 0.0f;
        }
        challenge.coins.push_back(coin);
    }
    return challenge;
}

// The two parts are independent: without a manager object the spec keeps its default settings and
// the challenges are still read.
ChallengesSpec ChallengesFrom(const Json& json, std::vector<std::string>& errors) {
    ChallengesSpec spec;
    if (!IsDocument(json, kChallengesFile, errors)) return spec;
    AssetReader read(errors);
    if (const Json* manager = read.Object(json, "manager", kChallengesFile)) {
        const std::string where = std::string(kChallengesFile) + ": manager";
        spec.key = read.Get<std::string>(*manager, "key", where, "");
        if (spec.key.empty()) read.Error(where, "'key' must name the stored group");
        spec.maxDailyChallenges = read.Count(*manager, "maxDailyChallenges", where, kMaxRange, 0);
        spec.maxWeaklyChallenges = read.Count(*manager, "maxWeaklyChallenges", where, kMaxRange, 0);
        // Falls back to true, so rewards are automatic unless the file says otherwise.
        spec.autoReward = read.Optional<bool>(*manager, "autoReward", where, true);
    }
    const Json* challenges = read.Array(json, "challenges", kChallengesFile);
    std::set<int> ids;
    std::set<std::string> keys;
    for (size_t i = 0; challenges && i < challenges->size(); ++i) {
        const std::string where = engine::Format("{0}: challenges[{1}]", kChallengesFile, i);
        ChallengeSpec challenge = ReadChallenge(read, (*challenges)[i], where);
        // A repeated id or key is reported, but the challenge is stored anyway. Each entry thus
        // keeps its index from the file, which CheckReferences uses to name the place of a
        // problem.
        if (!ids.insert(challenge.id).second)
            read.Error(where, engine::Format("the id {0} is taken", challenge.id));
        if (!keys.insert(challenge.key).second) read.Error(where, "the key '" + challenge.key + "' is taken");
        spec.challenges.push_back(std::move(challenge));
    }
    return spec;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new deed. The return after it covers a value outside the enum.
const char* DeedName(ChallengeDeed deed) {
    switch (deed) {
        case ChallengeDeed::Kill:
            return "kill";
        case ChallengeDeed::Damage:
            return "damage";
        case ChallengeDeed::KillAfterDeath:
            return "killAfterDeath";
        case ChallengeDeed::Skill:
            return "skill";
        case ChallengeDeed::Food:
            return "food";
        case ChallengeDeed::FoodHP:
            return "foodHP";
        case ChallengeDeed::Hook:
            return "hook";
        case ChallengeDeed::ItemKill:
            return "itemKill";
        case ChallengeDeed::ItemDamage:
            return "itemDamage";
    }
    return "kill";
}

// Decides both whether reading expects an item and whether CheckReferences looks it up.
bool IsItemDeed(ChallengeDeed deed) {
    return deed == ChallengeDeed::ItemKill || deed == ChallengeDeed::ItemDamage;
}

// Challenges with other deeds are passed over, and an empty result means every item deed names an
// item that can bite.
std::vector<std::string> CheckReferences(const ChallengesSpec& spec, const std::vector<ItemSpec>& items) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < spec.challenges.size(); ++i) {
        const ChallengeSpec& challenge = spec.challenges[i];
        if (!IsItemDeed(challenge.deed)) continue;
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const ItemSpec& known) { return known.name == challenge.item; });
        // The end test has to come first, since there is no item to look into when the name is
        // unknown. A known item with a bite radius of 0 is refused just like an unknown one.
        if (item == items.end() || item->biteRadius <= 0.0f)
            problems.push_back(engine::Format("{0}: challenges[{1}]: '{2}' is no item that bites",
                                              kChallengesFile, i, challenge.item));
    }
    return problems;
}

// A file that cannot be read gives a default spec with no challenges.
ChallengesSpec LoadChallenges(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kChallengesFile, errors);
    return json ? ChallengesFrom(*json, errors) : ChallengesSpec{};
}

// Runs the same checks on a text, whose errors also carry the file's name.
ChallengesSpec ReadChallenges(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kChallengesFile, errors);
    return json ? ChallengesFrom(*json, errors) : ChallengesSpec{};
}

}  // namespace content
