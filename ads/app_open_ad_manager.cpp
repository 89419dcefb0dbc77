/*
 * Requests, holds and shows one app-open ad at a time. Start makes the first request, the answer
 * stores the ad with its expiry, and a show follows either shortly after that first load or when
 * the application resumes. A close releases the shown ad and requests the next one. Two locks stop
 * a show: DisplayDelay, set here for 5 seconds by a show or a menu return, and the static
 * CanShowAppOpen, tested here on resume only.
 */
#include "ads/app_open_ad_manager.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/time/time.h"
#include "foundation/singleton.h"

bool AppOpenAdManager::CanShowAppOpen = true;

namespace {
constexpr float kShowAfterLoadSeconds = 0.3f;
constexpr float kDisplayDelaySeconds = 5.0f;

engine::ads::AdMobNetwork& Network() {
    return engine::ads::AdNetworks::AdMob();
}

// Without a Singleton the game is not coming back to the menu.
bool BackToMenu() {
    return Singleton::Instance && Singleton::Instance->BackToMenu;
}
}  // namespace

void AppOpenAdManager::Start() {
    engine::Application::SetRunInBackground(false);
    if (engine::Device::internetReachability() != engine::NetworkReachability::NotReachable && !BackToMenu())
        LoadAppOpenAd();
}

void AppOpenAdManager::LoadAppOpenAd() {
    Network().LoadAppOpen(adUnitId, engine::ads::AdOrientation::Portrait, engine::ads::AdRequest{{keyword}},
                          {*this, [this](auto ad, auto error) { AppOpenAdLoaded(std::move(ad), error); }});
}

void AppOpenAdManager::AppOpenAdLoaded(std::shared_ptr<engine::ads::AdMobAppOpenAd> ad,
                                       std::optional<engine::ads::AdError> error) {
    if (!ad || error) return;
    appOpenAd = std::move(ad);
    // An ad that lands at 10:00 is refused from 14:00 on.
    appOpenExpireTime = engine::WallClock::Now() + APPOPEN_TIMEOUT;
    if (FirstTimeOpen) {
        // The routine waits 0.3 seconds before showing, so the callbacks set below are in place by
        // then.
        StartCoroutine(ShowAfterLoad());
        FirstTimeOpen = false;
    }
    appOpenAd->OnOpened = {*this, [this] { OnAdOpeningEvent.Invoke(); }};
    appOpenAd->OnClosed = {*this, [this] { AppOpenAdClosed(); }};
}

void AppOpenAdManager::AppOpenAdClosed() {
    shownAppOpenAd.reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Error("App Open time" + engine::FloatToText(engine::Time::timeScale()));
    LoadAppOpenAd();
    OnAdClosedEvent.Invoke();
}

engine::Routine AppOpenAdManager::ShowAfterLoad() {
    co_await engine::WaitForSeconds(kShowAfterLoadSeconds);
    ShowAppOpenAd();
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) {
        // Cleared so that the ad requested here does not pop up by itself when it lands.
        FirstTimeOpen = false;
        LoadAppOpenAd();
        return;
    }
    if (DisplayDelay) return;
    // Held before Show, so a resume notice within the next 5 seconds shows no second ad.
    HoldDisplay();
    shownAppOpenAd = appOpenAd;
    appOpenAd->Show();
}

bool AppOpenAdManager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && engine::WallClock::Now() < appOpenExpireTime;
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (FirstTimeforeground) {
        FirstTimeforeground = false;
        return;
    }
    // Used up by whichever notice comes first, the pause or the resume; a resume following within
    // 5 seconds is then stopped by the hold.
    if (BackToMenu()) {
        Singleton::Instance->BackToMenu = false;
        HoldDisplay();
        return;
    }
    if (!paused && CanShowAppOpen) ShowAppOpenAd();
}

void AppOpenAdManager::HoldDisplay() {
    DisplayDelay = true;
    StartCoroutine(ReleaseDisplayDelay());
}

engine::Routine AppOpenAdManager::ReleaseDisplayDelay() {
    co_await engine::WaitForSeconds(kDisplayDelaySeconds);
    DisplayDelay = false;
}

void AppOpenAdManager::OnClose() {
    engine::Time::SetTimeScale(1.0f);
}

void AppOpenAdManager::DestroyAppOpenAd() {
    appOpenAd.reset();
}

void AppOpenAdManager::OpenAdInspector() {
    Network().OpenAdInspector({});
}
