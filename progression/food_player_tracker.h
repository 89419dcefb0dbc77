#pragma once

#include "engine/core/object.h"
#include "foundation/signal_invokers.h"
#include "microbe/microbe_signals.h"

class Food;

namespace Zorv::Player::Progress::Trackers {

// Tells when the player eats this food, and its HP for a challenge.
class FoodPlayerTracker : public Events::Invokers::FloatSignalInvoker {
public:
    engine::Ref<::Food> food;
    Microbes::MicrobeSignal OnPlayerCollect;

    // From the food's activation: raised on only for the player's microbe.
    void ActivateFood(Microbes::Microbe* eater);
    // Raises the food's HP.
    void OnTrackHP(Microbes::Microbe* eater);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<::Food> heard;
};

}  // namespace Zorv::Player::Progress::Trackers
