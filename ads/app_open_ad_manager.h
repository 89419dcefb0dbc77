#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/admob.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/time/routine.h"
#include "engine/time/wall_clock.h"

// Shows an AdMob app-open ad at a cold start and on each return from the background,
// keeping one ad for at most 4 hours. A return to the main menu shows none, and neither
// does a return within 5 seconds after an AdMob interstitial or rewarded video closed.
class AppOpenAdManager : public engine::Component {
public:
    std::string adUnitId;
    std::string keyword;  // the one keyword of every request
    // Cleared by AdMob's interstitials and rewards; set again 5 seconds after they close.
    static bool CanShowAppOpen;
    // The next successful load shows its ad at once.
    bool FirstTimeOpen = true;
    // The first pause or resume notice of the process is ignored.
    bool FirstTimeforeground = true;
    // No app-open ad shows while set.
    bool DisplayDelay = false;
    engine::Event<> OnAdOpeningEvent;
    engine::Event<> OnAdClosedEvent;

    // The held ad when it is still good; otherwise a new one is requested, for a later show.
    void ShowAppOpenAd();
    void OnClose();
    void DestroyAppOpenAd();
    void OpenAdInspector();
    bool IsAppOpenAdAvailable() const;

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    void LoadAppOpenAd();
    void AppOpenAdLoaded(std::shared_ptr<engine::ads::AdMobAppOpenAd> ad,
                         std::optional<engine::ads::AdError> error);
    void AppOpenAdClosed();
    void HoldDisplay();
    engine::Routine ShowAfterLoad();
    engine::Routine ReleaseDisplayDelay();

    engine::DateTime appOpenExpireTime = engine::WallClock::MinValue();
    std::shared_ptr<engine::ads::AdMobAppOpenAd> appOpenAd;
    // The ad on screen, held until it closes so that a load landing meanwhile never cuts off its close.
    std::shared_ptr<engine::ads::AdMobAppOpenAd> shownAppOpenAd;
};
