#pragma once

#include "content/reward_data.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Zorv::Player::Rewards {
class RewardPassUI;
}
namespace Economy::Rewards {
class RewardingManager;
}

namespace content {

// Registers the templates of the reward pass and prize scroller screens.
void RegisterRewardScreens(const RewardsSpec& spec);

// The reward pass screen, built hidden behind its tab: a cell per tier, the count, the claim
// button (which starts the reset timer when it is not running) and the timer.
struct RewardPassScreen {
    engine::GameObject* root = nullptr;
    Zorv::Player::Rewards::RewardPassUI* view = nullptr;
};
RewardPassScreen BuildRewardPassScreen();

// A dot on the pass's tab button, lit while a video is ready and the pass has something to give.
void BuildRewardPassMarker(engine::Transform& tabButton, Zorv::Player::Rewards::RewardPassUI* view);

// The prize scroller screen: the strip of prize cards over its scrollbar and the claim button,
// which pays the reached step and moves the ladder on. Showing the screen fills the strip and
// scrolls to the reached step.
struct PrizeScrollerScreen {
    engine::GameObject* root = nullptr;
    Economy::Rewards::RewardingManager* manager = nullptr;
};
PrizeScrollerScreen BuildPrizeScrollerScreen();

}  // namespace content
