#pragma once

#include "engine/core/data_asset.h"
#include "engine/core/object.h"

namespace Zorv::Microbes::Skins {
class SkinCollection;
}

namespace Management::Analitycs {

// Reports the virus event's boss fights, named by the current boss, and its progress.
class VirusHuntingStatistics : public engine::DataAsset {
public:
    engine::Ref<Zorv::Microbes::Skins::SkinCollection> currentCollection;

    void SendBossStatistics(float win);
    // Reports the whole part of progress.
    void ReachedProgress(float progress);
};

}  // namespace Management::Analitycs
