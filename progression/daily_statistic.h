#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/wall_clock.h"

namespace Economy::Coins {
class CoinManager;
}
namespace Zorv::Microbes::Talents {
class TalentTree;
}
namespace Zorv::Microbes::Skins {
class SkinEditor;
}

namespace Management::Analitycs {

// Reports the player's economy once a day, on the first frame of a screen that holds it.
class DailyStatistic : public engine::Component {
public:
    static constexpr const char* kLastCheckKey = "Analitycs/LastDailyCheck";
    static constexpr int kNoSkins = 2147483647;

    engine::Ref<Economy::Coins::CoinManager> plasma;
    engine::Ref<Economy::Coins::CoinManager> gen;
    engine::Ref<Zorv::Microbes::Talents::TalentTree> talentTree;
    engine::Ref<Zorv::Microbes::Skins::SkinEditor> skins;

    // The last report; the minimum date-time when none, or none readable, is stored, and now
    // when the stored one lies ahead (the clock set back), so a report falls due.
    engine::DateTime LastCheck() const;
    void SetLastCheck(engine::DateTime value);

    // Sends the day's two events.
    void Check();
    void TrackSomePurchase();
    // The smallest DNA budget left over the saved skins; kNoSkins without any.
    int RestDNA() const;

    // A day or more after the last report: stores now and reports.
    void Start() override;
};

}  // namespace Management::Analitycs
