#include "progression/level_manager.h"

#include <algorithm>
#include <cmath>

#include "ads/hx_ad_client.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/store/preference_store.h"
#include "foundation/advanced_parameter.h"
#include "microbe/microbe.h"

namespace Zorv::Player::Progress {

engine::Ref<LevelManager> LevelManager::current;
engine::Ref<Microbes::Microbe> LevelManager::currentMicrobe;

std::array<Level, LevelManager::kLevelCount> LevelManager::Curve() {
    std::array<Level, kLevelCount> curve{};
    for (int k = 0; k < kLevelCount; ++k) {
        const float grown = std::pow(1.21f, static_cast<float>(k)) * 500.0f;
        curve[static_cast<size_t>(k)] = {static_cast<int>(grown) - 500 - 60 * k, k + 4};
    }
    return curve;
}

void LevelManager::SetCurrentMicrobe(Microbes::Microbe* microbe) {
    currentMicrobe = microbe;
    if (LevelManager* manager = current.Get()) manager->OnCurrentMicrobe.Invoke(microbe);
}

void LevelManager::SetLevelID(int value) {
    level = value;
    engine::PlayerPrefs::SetInt("PlayerLevel", level);
    OnLevelChanged.Invoke(level);
}

void LevelManager::SetXp(int value) {
    for (;;) {
        xp = value;
        const Level& next = levels[static_cast<size_t>(std::min(level + 1, kLevelCount - 1))];
        if (value < next.xp) break;
        // A threshold of 0 or less would never be left behind.
        if (next.xp <= 0) break;
        LevelUp();
        value = xp - levels[static_cast<size_t>(level)].xp;
    }
    engine::PlayerPrefs::SetInt("PlayerXP", xp);
    OnXPChanged.Invoke(static_cast<float>(xp));
}

void LevelManager::LevelUp() {
    if (level < kLevelCount - 1) {
        SetLevelID(level + 1);
        OnLevelComplited.Invoke(level);
    }
    SetDeaths(0);
}

void LevelManager::SetDeaths(int value) {
    deaths = value;
    engine::PlayerPrefs::SetInt("PlayerDeathsPerLevel", deaths);
}

int LevelManager::EarnXP(int value) {
    const int earned = ValueMultiplier::Earned(value, multipliers);
    SetXp(engine::Mathf::SaturatingAdd(xp, earned));
    return earned;
}

void LevelManager::Die() {
    SetDeaths(engine::Mathf::SaturatingAdd(deaths, 1));
    if (auto* ads = HalvexSDK::Ads::HXAdClient::Instance()) ads->ShowInterstitial();
    engine::Log::Error("Deaths increased");
}

void LevelManager::OnEnable() {
    current = this;
    levels = Curve();
    // A damaged or edited store can hold any level; one off the curve has no threshold to read.
    SetLevelID(std::clamp(engine::PlayerPrefs::GetInt("PlayerLevel", 0), 0, kLevelCount - 1));
    SetXp(engine::PlayerPrefs::GetInt("PlayerXP", 0));
    SetDeaths(engine::PlayerPrefs::GetInt("PlayerDeathsPerLevel", 0));
    multipliers.clear();
}

}  // namespace Zorv::Player::Progress
