/*
 * Sends two kinds of custom analytics event: a fight's outcome, named by the current collection's
 * skin id, and a progress figure cut to a whole number. Input that cannot be reported leaves a
 * warning and sends nothing.
 */
#include "progression/virus_hunting_statistics.h"

#include <cmath>
#include <string>

#include "customisation/skin_collection.h"
#include "engine/analytics/analytics.h"
#include "engine/core/log.h"

namespace Management::Analitycs {

void VirusHuntingStatistics::SendBossStatistics(float win) {
    const auto* collection = currentCollection.Get();
    if (!collection) {
        engine::Log::Warning("VirusHuntingStatistics: no boss collection, the fight is not reported.");
        return;
    }
    // The id is part of the event name, so an id of 3 gives revenge_boss_3.
    engine::Analytics::CustomEvent("revenge_boss_" + std::to_string(collection->CustomSkinID()),
                                   {{"win", win}});
}

void VirusHuntingStatistics::ReachedProgress(float progress) {
    // Non-finite or out-of-range progress has no whole part to report.
    if (!std::isfinite(progress) || std::fabs(progress) >= 2147483520.0f) {
        engine::Log::WarningFormat("VirusHuntingStatistics: progress {0} cannot be reported.", progress);
        return;
    }
    // The range check above keeps this cast defined. 7.9 is sent as 7 and -7.9 as -7.
    engine::Analytics::CustomEvent("revenge_reached", {{"progress", static_cast<int>(std::trunc(progress))}});
}

}  // namespace Management::Analitycs
