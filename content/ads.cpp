/*
 * Builds the ad objects of the game and fills them from the settings. BuildAdClient creates a root
 * object, hangs one child per network under it through the BuildManager template, and hands the
 * three managers to the client once they are configured. BuildAppOpenAds makes a separate object
 * outside that tree. The returned references point to components on those game objects, not to
 * anything the caller owns.
 */
#include "content/ads.h"

#include <string>

#include "ads/app_open_ad_manager.h"
#include "ads/hx_ad_client.h"
#include "ads/hx_admob_manager.h"
#include "ads/hx_audience_network_manager.h"
#include "ads/hx_engine_ads_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/config.h"

namespace content {

namespace {
using HalvexSDK::Ads::HXAdSettings;
using HalvexSDK::Ads::HXBaseAdManager;

// Keys have the form ads.<network>.<name>, so the banner of "admob" is read from
// "ads.admob.banner".
std::string Setting(const std::string& network, const char* name) {
    return engine::Config::GetString("ads." + network + "." + name);
}

// A network's identifiers: its application and the ad unit or placement of each slot.
template <class Manager>
Manager& BuildManager(engine::Transform& parent, const std::string& identifier, const std::string& network) {
    // The identifier names both the child object and the manager, while network serves only as the
    // settings prefix. Manager must offer the three ad slots used below.
    auto& manager = engine::GameObject::Create(identifier, &parent).AddComponent<Manager>();
    manager.SetAdManagerIdentifier(identifier);
    manager.SetAppIDs(Setting(network, "app_id"));
    manager.BannerAd().SetAdSettings(HXAdSettings({.androidID = Setting(network, "banner")}));
    manager.InterstitialAd().SetAdSettings(HXAdSettings({.androidID = Setting(network, "interstitial")}));
    manager.RewardedVideoAd().SetAdSettings(HXAdSettings({.androidID = Setting(network, "rewarded")}));
    return manager;
}
}  // namespace

HalvexSDK::Ads::HXAdClient& BuildAdClient() {
    engine::GameObject& root = engine::GameObject::Create("HXAdClient");
    auto& client = root.AddComponent<HalvexSDK::Ads::HXAdClient>();
    client.SetAdManagerIdentifier("HXAdClient");
    auto& adMob = BuildManager<HalvexSDK::Ads::HXAdmobManager>(root.transform(), "AdMob", "admob");
    auto& audience = BuildManager<HalvexSDK::Ads::HXAudienceNetworkManager>(root.transform(),
                                                                            "AudienceNetwork", "audience");
    auto& engineAds =
        BuildManager<HalvexSDK::Ads::HXEngineAdsManager>(root.transform(), "EngineAds", "engine");
    // Each manager has its own name for the test switch, so these can't be set inside the shared
    // template.
    adMob.testDeviceOn = false;
    audience.testDevice = false;
    engineAds.testMode = false;
    client.SetAdManagers({&adMob, &audience, &engineAds});
    return client;
}

AppOpenAdManager& BuildAppOpenAds() {
    auto& manager = engine::GameObject::Create("AppOpenAdManager").AddComponent<AppOpenAdManager>();
    manager.adUnitId = engine::Config::GetString("ads.app_open.unit");
    manager.keyword = engine::Config::GetString("ads.app_open.keyword");
    return manager;
}

}  // namespace content
