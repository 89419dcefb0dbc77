/*
 * Checks how back key handlers stack up and which of them answers a release. Enabling a handler
 * puts it on top of a shared stack, and disabling or destroying it takes it out and links its
 * neighbours. Each handler built by the fixture writes its name into one trace, and so do the ad
 * client and the button, so a single comparison shows who answered and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/hx_ad_client.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "foundation/back_key.h"
#include "tests/support/headless.h"

namespace {

// An ads client with an interstitial always ready; its shows go into the trace.
class TracedAds : public HalvexSDK::Ads::HXAdClient {
public:
    // Not owned, and it must be set before the first show, which writes through it unchecked.
    std::vector<std::string>* trace = nullptr;
    bool IsInterstitialLoaded() override { return true; }
    void ShowInterstitial() override { trace->push_back("interstitial"); }
};

class BackKeyTest : public testsupport::HeadlessTest {
protected:
    // The new handler is enabled at once and so becomes the top. Its name listener is added first
    // and runs before those a test adds later.
    BackKey& Handler(const std::string& name) {
        auto& handler = Make(name).AddComponent<BackKey>();
        handler.OnBackClick.AddListener([this, name] { trace_.push_back(name); });
        return handler;
    }
    void ReleaseBack() {
        auto& input = runtime().GetSystem<engine::InputSystem>();
        input.PressKey(engine::KeyCode::Escape);
        // Press and release get a frame each, because a handler reacts to the release and both in
        // one frame might not be seen as one.
        Step();
        input.ReleaseKey(engine::KeyCode::Escape);
        Step();
    }

    std::vector<std::string> trace_;
};

TEST_F(BackKeyTest, OnlyTheLastHandlerEnabledAnswersAndTheOneBelowTakesOverWhenItGoes) {
    BackKey& menu = Handler("Menu");
    BackKey& shop = Handler("Shop");
    EXPECT_EQ(BackKey::ActiveNow(), &shop);
    EXPECT_EQ(shop.Previous(), &menu);
    ReleaseBack();
    EXPECT_EQ(trace_, std::vector<std::string>{"Shop"});
    shop.SetEnabled(false);
    EXPECT_EQ(BackKey::ActiveNow(), &menu);
    ReleaseBack();
    EXPECT_EQ(trace_, (std::vector<std::string>{"Shop", "Menu"}));
}

TEST_F(BackKeyTest, TheInterstitialIsAskedForBeforeGoingBack) {
    auto& ads = Make("Ads").AddComponent<TracedAds>();
    ads.trace = &trace_;
    // Runs a frame before the handler looks for the client, and the assertion confirms that this
    // client is the registered instance.
    Step();
    ASSERT_EQ(HalvexSDK::Ads::HXAdClient::Instance(), &ads);
    BackKey& shop = Handler("Shop");
    auto& button = Make("Back Button").AddComponent<engine::Button>();
    button.onClick.AddListener([this] { trace_.push_back("button"); });
    shop.targetButton = &button;
    ReleaseBack();
    // The ad is asked for first, then the handler's own listeners run, and the target button is
    // clicked last.
    EXPECT_EQ(trace_, (std::vector<std::string>{"interstitial", "Shop", "button"}));
}

TEST_F(BackKeyTest, OneReleaseGoesBackOneStepEvenWhenTheAnswerUncoversAnother) {
    // The shop updates before the menu in a frame, so the menu would see the same release.
    BackKey& shop = Handler("Shop");
    // Creation fixes the update order and enabling fixes the stack order. Switching the shop off
    // and on around the menu's creation puts it on top while it still updates first.
    shop.SetEnabled(false);
    Handler("Menu");
    shop.SetEnabled(true);
    // Closing uncovers the menu in the middle of the frame, while the key still counts as
    // released. Only a guard that lets one release be used once keeps the menu from answering too.
    shop.OnBackClick.AddListener([&shop] { shop.SetEnabled(false); });  // the shop closes on back
    ReleaseBack();
    EXPECT_EQ(trace_, std::vector<std::string>{"Shop"}) << "the menu, uncovered, waits for the next release";
    ReleaseBack();
    EXPECT_EQ(trace_, (std::vector<std::string>{"Shop", "Menu"}));
}

TEST_F(BackKeyTest, AHandlerGoingFromUnderTheTopLeavesTheStackWhole) {
    BackKey& menu = Handler("Menu");
    BackKey& dialog = Handler("Dialog");
    BackKey& shop = Handler("Shop");
    engine::Destroy(&dialog.gameObject());
    // The frame lets the destruction finish. The dialog was in the middle, so the shop's link has
    // to be moved on to the menu, or it would point at a freed handler.
    Step();
    EXPECT_EQ(BackKey::ActiveNow(), &shop) << "the top keeps answering";
    EXPECT_EQ(shop.Previous(), &menu);
    ReleaseBack();
    shop.SetEnabled(false);
    EXPECT_EQ(BackKey::ActiveNow(), &menu);
    ReleaseBack();
    EXPECT_EQ(trace_, (std::vector<std::string>{"Shop", "Menu"}));
}

TEST_F(BackKeyTest, WithoutTheKeyNothingAnswersAndClickWorksFromAButton) {
    Handler("Menu");
    StepSeconds(0.5f);
    EXPECT_TRUE(trace_.empty());
    // Click does what a release does without needing the key, so a button on screen can share the
    // same path.
    BackKey::ActiveNow()->Click();
    EXPECT_EQ(trace_, std::vector<std::string>{"Menu"}) << "without an ads client it just goes back";
}

}  // namespace
