/*
 * Gives the ad tests their common ground: a fixture on scripted ad networks that can search the
 * captured log, a recorder that turns slot events into a list of names, and a manager that records
 * the calls made to it. Tests drive the ad code and compare these lists with what they expect, so
 * order is checked as well as number.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "ads/hx_ad_events.h"
#include "ads/hx_base_ad_manager.h"
#include "engine/core/log.h"
#include "tests/support/headless.h"
#include "tests/support/scripted_ads.h"

namespace adstest {

using testsupport::AdKind;
using testsupport::AdNotice;
using testsupport::LoadOutcome;

// A headless run on the scripted networks, with the app-open lock open.
class AdsTest : public testsupport::HeadlessTest {
protected:
    // The lock is static and outlives a test, so it is opened at both ends; a test that finishes
    // with it closed cannot hold back the next one.
    AdsTest() : ads(testsupport::ScriptedAds::Install()) { AppOpenAdManager::CanShowAppOpen = true; }
    ~AdsTest() override { AppOpenAdManager::CanShowAppOpen = true; }

    // The texts of the log lines that hold the fragment, in order.
    std::vector<std::string> Lines(const std::string& fragment = {}) {
        std::vector<std::string> found;
        for (const auto& line : log().lines())
            if (line.text.find(fragment) != std::string::npos) found.push_back(line.text);
        return found;
    }
    // Text and level must both match, so a line logged at Error is not found with the default
    // Info.
    bool HasLine(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) {
        for (const auto& line : log().lines())
            if (line.text == text && line.level == level) return true;
        return false;
    }
    size_t CountLines(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) {
        size_t n = 0;
        for (const auto& line : log().lines()) n += line.text == text && line.level == level;
        return n;
    }

    std::shared_ptr<testsupport::ScriptedAds> ads;
};

// Writes down every event of a slot's set, by name.
struct EventTrace {
    std::vector<std::string> seen;
    // The listeners keep a pointer to this trace, so it must stay in place for as long as the
    // events can be raised.
    void Watch(HalvexSDK::Ads::HXAdEvents& events) {
        events.OnLoaded.AddListener([this] { seen.push_back("loaded"); });
        events.OnLoadFailed.AddListener([this] { seen.push_back("load failed"); });
        events.OnShowed.AddListener([this] { seen.push_back("showed"); });
        events.OnClosed.AddListener([this] { seen.push_back("closed"); });
    }
    void Watch(HalvexSDK::Ads::HXRewardedVideoAdEvents& events) {
        // The cast selects the base overload; without it the call would resolve to this same
        // method and recurse without end.
        Watch(static_cast<HalvexSDK::Ads::HXAdEvents&>(events));
        events.OnRewarded.AddListener([this] { seen.push_back("rewarded"); });
    }
};

// A manager whose network is the test itself: its shows are counted.
class TestManager : public HalvexSDK::Ads::HXBaseAdManager {
public:
    std::vector<std::string> calls;
    // Loads are recorded and then passed on to the base class, while the shows and the hide below
    // are recorded and go no further. A test that needs a slot to change state after a show must
    // raise the event itself.
    void LoadBanner() override {
        calls.push_back("LoadBanner");
        HXBaseAdManager::LoadBanner();
    }
    void LoadInterstitial() override {
        calls.push_back("LoadInterstitial");
        HXBaseAdManager::LoadInterstitial();
    }
    void LoadRewardedVideo() override {
        calls.push_back("LoadRewardedVideo");
        HXBaseAdManager::LoadRewardedVideo();
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }

    using HXBaseAdManager::ReloadIfNotLoadedInterstitial;
    using HXBaseAdManager::ReloadIfNotLoadedRewardedVideo;
    using HXBaseAdManager::RewardedVideoEnabledToLoad;
};

}  // namespace adstest
