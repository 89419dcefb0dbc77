#pragma once

namespace HalvexSDK::Ads {
class HXAdClient;
}
class AppOpenAdManager;

namespace content {

// The ads client over its three networks, AdMob first, then Audience Network and the
// engine vendor's. Identifiers come from the settings (see the README); without them the
// simulated networks serve anyway.
HalvexSDK::Ads::HXAdClient& BuildAdClient();
// The app-open ads: a cold start and every return from the background.
AppOpenAdManager& BuildAppOpenAds();

}  // namespace content
