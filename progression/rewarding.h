#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "foundation/signals.h"

namespace Economy::Coins {
class CoinManager;
}
namespace Zorv::Player::Progress {
class LevelManager;
}
namespace Zorv::UI {
class StatusBar;
}

namespace Zorv::Player::Progress::Results {

// The payout at the end of a match: XP, then plasma, then the end of the drops, each
// timeSpacing apart after delay, each announced with a label for the results screen.
class Rewarding : public engine::Component {
public:
    engine::Ref<LevelManager> levelManager;
    engine::Ref<Economy::Coins::CoinManager> plasmaManager;
    float delay = 0.0f;  // seconds
    float timeSpacing = 1.0f;
    std::string labelFormat = "+{0}";
    StringSignal OnDropXP;
    StringSignal OnDropPlasma;
    engine::Event<> OnDropFinished;
    // Its XP bar is lifted above the results screen while the XP drops.
    engine::Ref<Zorv::UI::StatusBar> statusBar;

    static constexpr int kXPBarSortingOrder = 8;

    // Pays xp and plasma on the schedule; an amount of 0 or less is skipped and takes no slot.
    // The spacing goes on from what earlier payments used.
    void Reward(int xp, int plasma);
    // Pays the last base amounts again at once; the labels show twice what was earned.
    void RewardAgain();

    int Xp() const { return xp; }
    int Plasma() const { return plasma; }
    float CurrentTimeSpacing() const { return currentTimeSpacing; }

protected:
    // A figure of a payout formula as a whole amount, truncated toward zero; nothing (and a
    // log line) for one that is not finite, the top of the int range for one beyond it.
    static int ToAmount(float value, std::string_view what);

    float currentTimeSpacing = 0.0f;
    int xp = 0;
    int plasma = 0;

private:
    engine::Routine DropXP(int amount, bool wait, int displayFactor);
    engine::Routine DropPlasma(int amount, bool wait, int displayFactor);
    engine::Routine DropFinished();
    float TakeSlot();
    std::string Label(int earned, int displayFactor) const;
    void LiftXPBar();
};

}  // namespace Zorv::Player::Progress::Results
