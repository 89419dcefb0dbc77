#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/object_info.h"
#include "foundation/signals.h"

namespace Zorv::Player::Rewards {

class RewardItem;

class RewardItemSignal : public engine::Event<RewardItem*> {};

// One prize: what it is called and looks like, how many, and its weight in random draws.
// Rewarding it only raises its signals; content wires them to the real effect (a purse).
class RewardItem : public ObjectInfoImage {
public:
    float chance = 1.0f;
    int quantity = 1;
    engine::Color color = engine::Color::white();
    engine::Ref<ObjectInfo> extendedInfo;  // a further description, when there is one

    RewardItemSignal OnRewarded;
    IntSignal OnRewardedNumber;

    float Chance() const { return chance; }
    int Quantity() const { return quantity; }
    engine::Color Color() const { return color; }
    ObjectInfo* ExtendedInfo() const { return extendedInfo.Get(); }

    // OnRewarded with the item, then OnRewardedNumber with the quantity when it is above 0.
    void Reward();
};

}  // namespace Zorv::Player::Rewards
