/*
 * Holds the player's level, XP and counters, and writes them to the preference store as they
 * change. Gains enter through EarnXP and SetXp, whose loop spends thresholds and calls LevelUp;
 * that raises and reports the level, clears the per-level counters and grants a talent point.
 * Currency updates arrive through listeners and feed the earned and spent totals. OnEnable loads
 * in a fixed order: the curve first, then the level, then the XP, because each step reads the one
 * before.
 */
#include "progression/level_manager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ads/hx_ad_client.h"
#include "customisation/skin.h"
#include "customisation/talent_tree.h"
#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "microbe/microbe.h"
#include "progression/coin_manager.h"

namespace Zorv::Player::Progress {

namespace {
constexpr std::string_view kTalentsSynced = "TalentsSyncedWithLevel";

// Field and store are written together, so a later load through OnEnable reads back the last value
// set.
void StoreCounter(int& field, std::string_view key, int value) {
    field = value;
    engine::PlayerPrefs::SetInt(key, value);
}
}  // namespace

engine::Ref<LevelManager> LevelManager::current;
engine::Ref<Microbes::Microbe> LevelManager::currentMicrobe;

LevelManager::~LevelManager() {
    // Covers destruction without a preceding OnDisable; after one, the heard references are
    // already empty and this does nothing.
    StopListening();
}

// The threshold at index k is 500 * 1.21^k, truncated, less 500 and less 60 * k; the DNA budget is
// k + 4. Index 0 gives 500 - 500 - 0 = 0 XP, index 1 gives 605 - 500 - 60 = 45, and index 2 gives
// 732 - 500 - 120 = 112 with 6 DNA.
std::array<Level, LevelManager::kLevelCount> LevelManager::Curve() {
    // The struct keyword is needed because inside the class plain Level names the member function.
    std::array<struct Level, kLevelCount> curve{};
    for (int k = 0; k < kLevelCount; ++k) {
        const float grown = std::pow(1.21f, static_cast<float>(k)) * 500.0f;
        curve[static_cast<size_t>(k)] = {static_cast<int>(grown) - 500 - 60 * k, k + 4};
    }
    return curve;
}

void LevelManager::SetCurrentMicrobe(Microbes::Microbe* microbe) {
    // The microbe is kept even when no manager is loaded; only the announcement is skipped then.
    currentMicrobe = microbe;
    if (LevelManager* manager = current.Get()) manager->OnCurrentMicrobe.Invoke(microbe);
}

const Level& LevelManager::NextLevel() const {
    // At the top index, 31, this returns the top level itself instead of reading past the array.
    return levels[static_cast<size_t>(std::min(level + 1, kTopLevel))];
}

// The value is not clamped here: callers must keep it within 0 to kTopLevel, since Level() indexes
// the curve with it.
void LevelManager::SetLevelID(int value) {
    level = value;
    engine::PlayerPrefs::SetInt("PlayerLevel", level);
    OnLevelChanged.Invoke(level);
}

// Each pass compares the XP with the next threshold, levels up, then subtracts the threshold of
// the level just reached. From level 0, a value of 200 passes 45 and leaves 155, passes 112 and
// leaves 43, and stops below 205: the player ends at index 2 with 43 XP. The remainder is stored
// and announced after the loop, so listeners to OnXPChanged don't see the steps between.
void LevelManager::SetXp(int value) {
    for (;;) {
        xp = value;
        if (value < NextLevel().xp) break;
        // A threshold of 0 or less would never be left behind.
        if (NextLevel().xp <= 0) break;
        LevelUp();
        value = xp - Level().xp;
    }
    engine::PlayerPrefs::SetInt("PlayerXP", xp);
    OnXPChanged.Invoke(static_cast<float>(xp));
}

// At the top level the level cannot rise: the pass still clears the counters and grants a
// talent point, but completes no level.
void LevelManager::LevelUp() {
    if (level < kTopLevel) {
        // The level rises first, so the analytics event and OnLevelComplited carry the new index,
        // which equals the completed level's 1-based number: finishing index 0 reports 1.
        SetLevelID(level + 1);
        SendLevelComplete();
        OnLevelComplited.Invoke(level);
    }
    ClearLevelCounters();
    if (Microbes::Talents::TalentTree* tree = talentTree.Get()) {
        tree->SetPoints(tree->Points() + 1);
        tree->SendLevelAnalyticsEvent(level);
    }
}

// The counters describe the level just completed, so they are read before they are cleared.
void LevelManager::SendLevelComplete() {
    Microbes::Microbe* microbe = CurrentMicrobe();
    if (!microbe) {
        engine::Analytics::LevelComplete(level);
    } else {
        const Microbes::Skins::Skin* skin = microbe->Skin();
        engine::Analytics::LevelComplete(level, {{"deaths", deaths},
                                                 {"skills", static_cast<int>(microbe->appliedSkills.size())},
                                                 {"dna", skin ? skin->DNAPoints() : 0},
                                                 {"earned_plasma", earnedPlasma},
                                                 {"spent_plasma", spentPlasma},
                                                 {"earned_genes", earnedGenes},
                                                 {"spent_genes", spentGenes},
                                                 {"spent_time", spentTime}});
    }
    engine::Log::Info("Send level completing data");
}

// Goes through the setters so the stored values are zeroed too. The currency totals are left out
// because they run across levels.
void LevelManager::ClearLevelCounters() {
    SetDeaths(0);
    SetBR_Games(0);
    SetBR_Kills(0);
    SetBR_RankSum(0);
    SetBR_Top1Ranks(0);
    SetSpentTime(0.0f);
}

void LevelManager::SetDeaths(int value) {
    StoreCounter(deaths, "PlayerDeathsPerLevel", value);
}
void LevelManager::SetBR_Games(int value) {
    StoreCounter(br_games, "PlayerBR_Games", value);
}
void LevelManager::SetBR_Top1Ranks(int value) {
    StoreCounter(br_top1Ranks, "PlayerBR_Top1Ranks", value);
}
void LevelManager::SetBR_Kills(int value) {
    StoreCounter(br_kills, "PlayerBR_Kills", value);
}
void LevelManager::SetBR_RankSum(int value) {
    StoreCounter(br_rankSum, "PlayerBR_RankSum", value);
}
void LevelManager::SetEarnedPlasma(int value) {
    StoreCounter(earnedPlasma, "PlayerEarnedPlasma", value);
}
void LevelManager::SetSpentPlasma(int value) {
    StoreCounter(spentPlasma, "PlayerSpentPlasma", value);
}
void LevelManager::SetEarnedGenes(int value) {
    StoreCounter(earnedGenes, "PlayerEarnedGenes", value);
}
void LevelManager::SetSpentGenes(int value) {
    StoreCounter(spentGenes, "PlayerSpentGenes", value);
}
void LevelManager::SetSpentTime(float value) {
    spentTime = value;
    engine::PlayerPrefs::SetFloat("PlayerSpentTime", value);
}

int LevelManager::EarnXP(int value) {
    // The returned gain is the amount after multipliers, not the XP left once SetXp has spent
    // thresholds on level-ups.
    const int earned = ValueMultiplier::Earned(value, multipliers);
    SetXp(engine::Mathf::SaturatingAdd(xp, earned));
    return earned;
}

void LevelManager::Die() {
    SetDeaths(engine::Mathf::SaturatingAdd(deaths, 1));
    if (auto* ads = HalvexSDK::Ads::HXAdClient::Instance()) ads->ShowInterstitial();
    engine::Log::Error("Deaths increased");
}

void LevelManager::AddXpMultiplier(std::shared_ptr<const ValueMultiplier> multiplier) {
    ValueMultiplier::AddTo(multipliers, std::move(multiplier));
}

void LevelManager::RemoveXpMultiplier(const std::shared_ptr<const ValueMultiplier>& multiplier) {
    ValueMultiplier::RemoveFrom(multipliers, multiplier);
}

void LevelManager::OnEnable() {
    current = this;
    levels = Curve();
    // Has to be tested before SetLevelID, which writes this key and would hide a first start.
    if (!engine::PlayerPrefs::HasKey("PlayerLevel")) firstStart = true;
    // A damaged or edited store can hold any level; one off the curve has no threshold to read.
    SetLevelID(std::clamp(engine::PlayerPrefs::GetInt("PlayerLevel", 0), 0, kTopLevel));
    SetXp(engine::PlayerPrefs::GetInt("PlayerXP", 0));
    // Runs once per store and sets the points to the level, replacing whatever level-ups inside
    // SetXp have just granted. Only the key's presence is tested, so the 0 stored under it carries
    // no meaning.
    if (Microbes::Talents::TalentTree* tree = talentTree.Get();
        tree && !engine::PlayerPrefs::HasKey(kTalentsSynced)) {
        tree->SetPoints(level);
        engine::PlayerPrefs::SetInt(kTalentsSynced, 0);
    }
    SetDeaths(engine::PlayerPrefs::GetInt("PlayerDeathsPerLevel", 0));
    SetEarnedPlasma(engine::PlayerPrefs::GetInt("PlayerEarnedPlasma", 0));
    SetSpentPlasma(engine::PlayerPrefs::GetInt("PlayerSpentPlasma", 0));
    SetEarnedGenes(engine::PlayerPrefs::GetInt("PlayerEarnedGenes", 0));
    SetSpentGenes(engine::PlayerPrefs::GetInt("PlayerSpentGenes", 0));
    SetSpentTime(engine::PlayerPrefs::GetFloat("PlayerSpentTime", 0.0f));
    SetBR_Kills(engine::PlayerPrefs::GetInt("PlayerBR_Kills", 0));
    SetBR_RankSum(engine::PlayerPrefs::GetInt("PlayerBR_RankSum", 0));
    SetBR_Games(engine::PlayerPrefs::GetInt("PlayerBR_Games", 0));
    SetBR_Top1Ranks(engine::PlayerPrefs::GetInt("PlayerBR_Top1Ranks", 0));
    // Comes after the totals are loaded, so a currency update adds to the stored figures instead
    // of being overwritten by them.
    ListenToCurrencies();
    multipliers.clear();
    initialized = true;
    OnInitialized.Invoke();
}

void LevelManager::OnDisable() {
    StopListening();
}

void LevelManager::ListenToCurrencies() {
    // Dropping earlier subscriptions first keeps a repeated OnEnable from registering twice and
    // counting each change double.
    StopListening();
    heardPlasma = plasma;
    heardGenes = gen;
    if (auto* currency = heardPlasma.Get())
        currency->OnCoinUpdated.AddListener(this, &LevelManager::OnPlasmaUpdated);
    if (auto* currency = heardGenes.Get())
        currency->OnCoinUpdated.AddListener(this, &LevelManager::OnGenesUpdated);
}

void LevelManager::StopListening() {
    if (auto* currency = heardPlasma.Get())
        currency->OnCoinUpdated.RemoveListener(this, &LevelManager::OnPlasmaUpdated);
    if (auto* currency = heardGenes.Get())
        currency->OnCoinUpdated.RemoveListener(this, &LevelManager::OnGenesUpdated);
    heardPlasma.Reset();
    heardGenes.Reset();
}

// Gains and losses go to separate totals: a difference of 30 raises earnedPlasma by 30, while -30
// takes spentPlasma from 0 to -30. A difference of 0 falls into the second branch and changes
// nothing.
void LevelManager::OnPlasmaUpdated(int /*coins*/, int difference) {
    if (difference >= 1) {
        SetEarnedPlasma(engine::Mathf::SaturatingAdd(earnedPlasma, difference));
    } else {
        SetSpentPlasma(engine::Mathf::SaturatingAdd(spentPlasma, difference));
    }
}

// Follows the same sign rule as OnPlasmaUpdated, so spentGenes also runs downward from 0.
void LevelManager::OnGenesUpdated(int /*coins*/, int difference) {
    if (difference >= 1) {
        SetEarnedGenes(engine::Mathf::SaturatingAdd(earnedGenes, difference));
    } else {
        SetSpentGenes(engine::Mathf::SaturatingAdd(spentGenes, difference));
    }
}

}  // namespace Zorv::Player::Progress
