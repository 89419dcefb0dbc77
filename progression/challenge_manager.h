#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/time/wall_clock.h"
#include "progression/challenge.h"

class InstanceManager;

namespace Zorv::Player::Progress::Challenges {

// One drawn challenge and its ID in the challenge registry, the only part stored.
struct ActiveChallenge {
    engine::Ref<Challenge> challenge;
    int instanceID = 0;

    // By regularity: Daily, Weakly, Once.
    int CompareTo(const ActiveChallenge& other) const;
    // The challenge the registry holds under instanceID (none when it holds none).
    void InitInstance(const InstanceManager& instances);
    // The registry's ID of the challenge.
    void InitInstanceID(const InstanceManager& instances);
};

struct ActiveChallengeGroup {
    std::vector<ActiveChallenge> activeChallenges;
};

// The group of active challenges: a fresh set of dailies every calendar day and of weeklies
// every week (from Sunday), drawn when the asset loads and stored under
// "ChallengeGroups/" + key as {"activeChallenges":[{"challenge":null,"instanceID":n}]}.
class ChallengeManager : public engine::DataAsset {
public:
    std::string key;
    int maxDailyChallenges = 0;
    int maxWeaklyChallenges = 0;
    std::vector<engine::Ref<Challenge>> allChallenges;
    engine::Ref<InstanceManager> instances;
    bool allActive = false;  // every challenge active, nothing drawn or stored: for testing

    int MaxDailyChallenges() const { return maxDailyChallenges; }
    int MaxWeaklyChallenges() const { return maxWeaklyChallenges; }
    const std::vector<ActiveChallenge>& ActiveChallenges() const {
        return activeChallengesGroup.activeChallenges;
    }
    // Midnight of the day the dailies were drawn.
    engine::DateTime CurrentDay() const { return currentDay; }
    // Midnight of the Sunday that began the weeklies' week.
    engine::DateTime CurrentWeak() const { return currentWeak; }

    std::string GroupKey() const { return "ChallengeGroups/" + key; }
    std::string CurrentDayKey() const { return GroupKey() + "/CurrentDay"; }
    std::string CurrentWeakKey() const { return GroupKey() + "/CurrentWeak"; }

    // On a new calendar day draws the dailies, and the weeklies when a week has passed.
    void UpdateCurrentDate();
    // Replaces the group's challenges of that regularity by up to max new ones, drawn
    // uniformly, each from 0 and unpaid, and stores the group.
    void UpdateChallengesWithRegularity(ChallengeRegularity regularity, int max);

    // The load: every challenge inactive, then the stored group's active again with its
    // stored progress, then the date check.
    void OnEnable() override;

private:
    // False when the stored group holds no usable entry; every fault is logged.
    bool LoadGroup();
    void StoreGroup() const;
    // readStored false: the stored dates count as absent, so both sets are drawn.
    void UpdateCurrentDate(bool readStored);
    void ReadStoredDates();

    ActiveChallengeGroup activeChallengesGroup;
    engine::DateTime currentDay = engine::WallClock::MinValue();
    engine::DateTime currentWeak = engine::WallClock::MinValue();
};

}  // namespace Zorv::Player::Progress::Challenges
