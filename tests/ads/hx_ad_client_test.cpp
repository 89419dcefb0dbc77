#include <gtest/gtest.h>

#include "ads/hx_ad_client.h"
#include "engine/core/game_object.h"
#include "tests/support/headless.h"

namespace {

using HalvexSDK::Ads::HXAdClient;

class AdsClient : public testsupport::HeadlessTest {};

TEST_F(AdsClient, TheFirstClientBecomesTheInstanceAndALaterOneRemovesItself) {
    EXPECT_EQ(HXAdClient::Instance(), nullptr) << "none before a client's first frame";
    auto& first = Make("Ads").AddComponent<HXAdClient>();
    Step();
    EXPECT_EQ(HXAdClient::Instance(), &first);
    EXPECT_TRUE(log().Contains("Creating instance"));
    engine::Ref<HXAdClient> second = &Make("More Ads").AddComponent<HXAdClient>();
    Step(2);
    EXPECT_EQ(HXAdClient::Instance(), &first);
    EXPECT_FALSE(second) << "a later client destroys itself";
}

TEST_F(AdsClient, WithoutNetworksNothingIsLoadedAndAShowIsOnlyTried) {
    auto& client = Make("Ads").AddComponent<HXAdClient>();
    Step();
    EXPECT_FALSE(client.IsInterstitialLoaded());
    client.ShowInterstitial();
    EXPECT_TRUE(log().Contains("Try show interstitial"));
}

}  // namespace
