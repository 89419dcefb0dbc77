#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "progression/price.h"
#include "progression/reward_item.h"

namespace engine {
struct Sprite;
}
namespace Zorv::Player::Progress {
class LevelManager;
}

namespace Zorv::Player::Progress::Challenges {

// Also the order of the active group.
enum class ChallengeRegularity { Daily = 0, Weakly = 1, Once = 2 };

class Challenge;
class ChallengeSignal : public engine::Event<Challenge*> {};

// A task with a float progress toward a target that pays XP, coins and prizes once done. Its
// progress is kept under "Challenges/" + key + "/Progress", its payment under
// "Challenges/" + key + "/Rewarded", so a challenge is paid once until it is drawn again.
class Challenge : public engine::DataAsset {
public:
    bool autoReward = true;  // paid the moment it is done
    engine::Ref<LevelManager> levelManager;
    ChallengeRegularity regularity = ChallengeRegularity::Daily;
    std::string key;
    // Phrase names; they hide the asset's own object name.
    std::string name;
    std::string shortDescription;
    std::string fullDescription;
    std::shared_ptr<const engine::Sprite> icon;
    // Base coin rewards; each one's sellPercent is its growth per level here.
    std::vector<Economy::Coins::Price> coins;
    int xp = 0;
    int levelBonus = 0;
    float target = 0.0f;
    std::vector<engine::Ref<Rewards::RewardItem>> rewards;

    ChallengeSignal OnCompleted;
    ChallengeSignal OnProgress;
    ChallengeSignal OnRewarded;

    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }
    bool Done() const { return done; }
    // A change to done raises OnCompleted and, with autoReward, pays.
    void SetDone(bool value);
    float Progress() const { return progress; }
    // Stores the progress, raises OnProgress, then the challenge is done at the target.
    void SetProgress(float value);
    float Target() const { return target; }
    bool Rewarded() const;
    // True stores the mark and raises OnRewarded; false deletes it.
    void SetRewarded(bool value);
    const std::string& Name() const { return name; }
    const std::string& Description() const { return shortDescription; }
    const std::string& FullDescription() const { return fullDescription; }
    const std::vector<engine::Ref<Rewards::RewardItem>>& Rewards() const { return rewards; }
    Rewards::RewardItem* SingleReward() const;
    // The XP paid: xp plus levelBonus for each level index.
    int Xp() const;
    // The coins paid: each base amount grown by its sellPercent per level index, in the same
    // currency with no price multiplier.
    std::vector<Economy::Coins::Price> Coins() const;

    std::string ProgressKey() const { return "Challenges/" + key + "/Progress"; }
    std::string RewardedKey() const { return "Challenges/" + key + "/Rewarded"; }

    // Reads the stored progress again (a value that is not a number reads as 0, logged).
    void InitProgress();
    // Only while active and not done; held in [0, target].
    void IncreaseProgress(float value);
    // Only while active and not done.
    void NullifyProgress();
    // Pays the XP, the coins and the prizes once, then marks the challenge paid.
    void Reward();

private:
    int LevelIndex() const;

    bool active = false;
    bool done = false;
    float progress = 0.0f;
};

}  // namespace Zorv::Player::Progress::Challenges
