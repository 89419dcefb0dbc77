#pragma once

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/core/component.h"

namespace Management::Analitycs {

// Reports the start and end of matches per mode, each with the player's level (index + 1)
// at that moment; without a loaded level manager the level is left out.
class GameModesStatistic : public engine::Component {
public:
    void OpenWorldStarted();
    void BattleRoyalStarted();
    void BattleRoyalFinished(bool win);
    void VCStarted();
    void VCFinished(bool win);
    void Send(std::string eventName, engine::AnalyticsParameters parameters = {});

private:
    void SendWithLevel(std::string eventName, engine::AnalyticsParameters parameters = {});
};

}  // namespace Management::Analitycs
