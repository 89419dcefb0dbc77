#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/ad_networks.h"

namespace testsupport {

// What the scripted networks serve.
enum class AdKind {
    AdMobInterstitial,
    AdMobRewarded,
    AdMobAppOpen,
    AudienceInterstitial,
    AudienceRewarded,
    EngineAds
};

// How a load request is answered: with an ad, or with a failure and its message, after
// `after` unscaled seconds (a frame later at the soonest).
struct LoadOutcome {
    bool fills = true;
    std::string error;
    float after = 0.0f;
    static LoadOutcome Fill(float after = 0.0f) { return {true, {}, after}; }
    static LoadOutcome Fail(std::string message, float after = 0.0f) {
        return {false, std::move(message), after};
    }
};

// One notice of a show, `after` unscaled seconds after the show.
enum class AdNotice {
    Opened,        // AdMob
    Closed,        // AdMob, Audience Network interstitial
    FailedToShow,  // AdMob, the vendor
    Rewarded,      // AdMob
    WillClose,     // Audience Network rewarded video
    Succeeded,     // Audience Network rewarded video: the reward was earned
    RewardFailed,  // Audience Network rewarded video: the reward was refused
    Started,       // the vendor
    Clicked,       // the vendor
    Completed,     // the vendor, with a completion state
};
struct ShowStep {
    AdNotice notice;
    float after = 0.0f;
    std::string message = {};
    int completion = 1;  // the vendor's completion state: 0 skipped, 1 completed, 2 unknown
};

// The three networks as a test scripts them. Every call the game makes is written down
// ("AdMob.LoadInterstitial unit-1", "Audience.RewardedVideo.Dispose"; a released ad
// object writes "<kind>.Released"), loads take their answers from a queue, shows play a
// script of notices, and the live ad objects are counted. Answers and notices come on a
// later frame, and not at all for a released object or a gone listener.
class ScriptedAds : public engine::ads::AdBackend {
public:
    ScriptedAds();
    ~ScriptedAds() override;
    // A new fake in place for the current run.
    static std::shared_ptr<ScriptedAds> Install();

    const std::vector<std::string>& calls() const;
    // Calls that begin with the text.
    size_t Count(std::string_view call) const;
    void ClearCalls();

    // Taken one per load, in order; when none is left a load fills after a frame.
    void QueueLoads(AdKind kind, std::vector<LoadOutcome> outcomes);
    // Every later show of the kind plays these steps. Until then: AdMob opens and closes a
    // second later (a rewarded video rewards just before it closes), Audience Network
    // closes a second later (a rewarded video earns its reward at once), the vendor starts
    // and completes a second later.
    void ScriptShows(AdKind kind, std::vector<ShowStep> steps);
    // The vendor's start: fine, or failing with the error and message; answered after that long.
    void SetEngineAdsStart(
        std::optional<std::pair<engine::ads::EngineAdsInitializationError, std::string>> failure,
        float after = 0.0f);
    // AdMob's CanShowAd and Audience Network's show() answer for the kind (true at first).
    void SetCanShow(AdKind kind, bool can);
    size_t LiveAds(AdKind kind) const;

    engine::ads::AdMobNetwork& adMob() override;
    engine::ads::AudienceNetwork& audienceNetwork() override;
    engine::ads::EngineAdsNetwork& engineAds() override;
    void Tick() override;

    struct State;

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<engine::ads::AdMobNetwork> adMob_;
    std::unique_ptr<engine::ads::AudienceNetwork> audience_;
    std::unique_ptr<engine::ads::EngineAdsNetwork> engineAds_;
};

}  // namespace testsupport
