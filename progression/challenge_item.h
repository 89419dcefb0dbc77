#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/formatted_text_field.h"
#include "foundation/signals.h"
#include "foundation/ui_list_item.h"
#include "progression/price.h"

namespace engine {
class Image;
class LocalizedText;
class Slider;
}  // namespace engine

namespace Zorv::Player::Rewards {
class MultiRewardItemUI;
}

namespace Zorv::Player::Progress::Challenges {

class Challenge;
class ChallengeManager;

// A row of the challenge screen: a challenge's texts, icon, progress, rewards and the time
// left to finish it, kept up to date while the challenge gathers progress.
class ChallengeItem : public UI::UIListItem {
public:
    engine::Ref<ChallengeManager> manager;
    engine::Ref<engine::LocalizedText> challengeName;
    engine::Ref<engine::LocalizedText> challengeDescription;  // argument 0: the target
    engine::Ref<engine::LocalizedText> challengeFullDescription;
    FormattedTextField timer;
    std::vector<FormattedTextField> challengeProgress;  // each given (progress, target)
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Image> challengeIcon;
    engine::Ref<Rewards::MultiRewardItemUI> rewardItemsUI;

    engine::Event<> OnCompleted;
    engine::Event<> OnUnCompleted;
    engine::Event<> OnRewarded;
    engine::Event<> OnNotRewarded;
    IntSignal OnInitXpReward;
    // One per coin reward, by the challenge's coin order.
    std::vector<Economy::Coins::PriceSignal> OnInitCoinRewards;

    Challenge* GetChallenge() const { return challenge.Get(); }
    // Shows the challenge and follows it; none leaves the row as it is.
    void SetChallenge(Challenge* value);
    void UpdateProgress(Challenge* value);
    // Pays the challenge once it is done.
    void Claim();

    void OnDestroy() override;

private:
    void Unsubscribe();
    void RelayCompleted(Challenge*) { OnCompleted.Invoke(); }
    void RelayRewarded(Challenge*) { OnRewarded.Invoke(); }
    void ShowTimeLeft(const Challenge& shown);

    engine::Ref<Challenge> challenge;
};

}  // namespace Zorv::Player::Progress::Challenges
