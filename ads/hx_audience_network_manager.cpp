/*
 * Runs Audience Network interstitials and rewarded videos and reports them through the slot
 * events. Each load creates a new ad object and wires its callbacks; a show raises Showed, and
 * each ending passes through RaiseClosed, which empties the slot. A rewarded video may report its
 * close and its reward separately, so the close only starts a timer for AutoClose, which the
 * reward's outcome cuts short. The shown pointers tell the ad that is ending from one loaded
 * meanwhile.
 */
#include "ads/hx_audience_network_manager.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/platform/device.h"

namespace HalvexSDK::Ads {

namespace {
constexpr float kAutoCloseSeconds = 5.0f;

engine::ads::AudienceNetwork& Network() {
    return engine::ads::AdNetworks::Audience();
}

// Disposes of the held ad when it is the one that was shown, and forgets it; an ad a
// reload has put in its place meanwhile is left alone.
template <class Ad>
void DisposeShown(std::shared_ptr<Ad>& held, const std::shared_ptr<Ad>& shown) {
    if (!held || held != shown) return;
    held->Dispose();
    held.reset();
}
}  // namespace

void HXAudienceNetworkManager::Initialize() {
    Network().Initialize();
    // Test devices are added before the base initialisation, because that can already start
    // automatic loads.
    if (testDevice) {
        Network().AddTestDevice(firstTestDeviceId);
        Network().AddTestDevice(engine::Device::deviceUniqueIdentifier());
        Network().AddTestDevice(secondTestDeviceId);
    }
    HXBaseAdManager::Initialize();
}

std::string HXAudienceNetworkManager::Placement(const HXAd& slot) const {
    // In test mode both kinds of ad use the same placement, and the slots' own identifiers are
    // ignored.
    return testDevice ? testPlacement : slot.AdSettings().AndroidID();
}

bool HXAudienceNetworkManager::IsInterstitialLoaded() {
    // Both halves are needed: the pointer is set as soon as a load begins, before there is
    // anything to show, and it is empty again once a shown ad has been disposed of.
    return HXBaseAdManager::IsInterstitialLoaded() && AN_interstitialAd;
}

bool HXAudienceNetworkManager::IsRewardedVideoLoaded() {
    return HXBaseAdManager::IsRewardedVideoLoaded() && AN_rewardedVideoAd;
}

void HXAudienceNetworkManager::LoadInterstitial() {
    HXBaseAdManager::LoadInterstitial();
    AN_interstitialAd = Network().CreateInterstitial(Placement(InterstitialAd()));
    AN_interstitialAd->Register(gameObject());
    // The callbacks are set before LoadAd so that no answer can come ahead of them.
    AN_interstitialAd->DidLoad = {*this, [this] { InterstitialDidLoad(); }};
    AN_interstitialAd->DidFailWithError = {*this, [this](const std::string& e) { InterstitialDidFail(e); }};
    AN_interstitialAd->DidClose = {*this, [this] { InterstitialDidClose(); }};
    AN_interstitialAd->LoadAd();
}

void HXAudienceNetworkManager::InterstitialDidLoad() {
    engine::Log::InfoFormat("{0} has loaded interstitial", AdManagerIdentifier());
    InterstitialAd().AdEvents().Loaded();
}

void HXAudienceNetworkManager::InterstitialDidFail(const std::string& error) {
    engine::Log::InfoFormat("{0} failed to load interstitial because: {1}", AdManagerIdentifier(), error);
    ReloadIfNotLoadedInterstitial();
}

void HXAudienceNetworkManager::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return;
    // Raised before Show, so the slot is Showing by the time any close arrives. It also stamps the
    // last show, so even a refused show starts the cooldown.
    InterstitialAd().AdEvents().Showed();
    // Recorded before Show, because the close compares the held ad with it and disposes only of a
    // match.
    shownInterstitialAd = AN_interstitialAd;
    // A refused show is over at once; left Showing, the slot would never load again.
    if (!AN_interstitialAd->Show()) {
        InterstitialDidClose();
        return;
    }
    engine::Log::InfoFormat("{0} has showed interstitial", AdManagerIdentifier());
}

void HXAudienceNetworkManager::InterstitialDidClose() {
    engine::Log::InfoFormat("{0} has closed interstitial", AdManagerIdentifier());
    DisposeShown(AN_interstitialAd, shownInterstitialAd);
    // Still Showing here, so a reload is always scheduled.
    ReloadIfNotLoadedInterstitial();
    RaiseClosed(InterstitialAd());
}

void HXAudienceNetworkManager::LoadRewardedVideo() {
    HXBaseAdManager::LoadRewardedVideo();
    AN_rewardedVideoAd = Network().CreateRewardedVideo(Placement(RewardedVideoAd()), {"Money", "Player"});
    AN_rewardedVideoAd->Register(gameObject());
    AN_rewardedVideoAd->DidLoad = {*this, [this] { RewardedDidLoad(); }};
    AN_rewardedVideoAd->DidFailWithError = {*this, [this](const std::string& e) { RewardedDidFail(e); }};
    AN_rewardedVideoAd->WillClose = {*this, [this] { RewardedWillClose(); }};
    AN_rewardedVideoAd->DidSucceed = {*this, [this] { RewardedDidSucceed(); }};
    AN_rewardedVideoAd->DidFail = {*this, [this] { RewardedDidFailReward(); }};
    AN_rewardedVideoAd->LoadAd();
}

void HXAudienceNetworkManager::RewardedDidLoad() {
    engine::Log::InfoFormat("{0} has loaded rewarded video", AdManagerIdentifier());
    RewardedVideoAd().AdEvents().Loaded();
}

void HXAudienceNetworkManager::RewardedDidFail(const std::string& error) {
    engine::Log::InfoFormat("{0} failed to load rewardedVideo because: {1}", AdManagerIdentifier(), error);
    ReloadIfNotLoadedRewardedVideo();
}

void HXAudienceNetworkManager::ShowRewardedVideo() {
    if (!IsRewardedVideoLoaded()) return;
    RewardedVideoAd().AdEvents().Showed();
    shownRewardedVideoAd = AN_rewardedVideoAd;
    // A refused show is reported through the reward's did-fail notice.
    if (AN_rewardedVideoAd->Show())
        engine::Log::InfoFormat("{0} has showed rewardedVideo", AdManagerIdentifier());
}

void HXAudienceNetworkManager::RewardedWillClose() {
    engine::Log::InfoFormat("{0} has closed rewardedVideo", AdManagerIdentifier());
    // Gives the reward's outcome time to arrive. With the close at 0 seconds and the reward at 2,
    // AutoClose runs at 2; with no outcome it runs at 5.
    Invoke("AutoClose", kAutoCloseSeconds);
}

void HXAudienceNetworkManager::RewardedDidSucceed() {
    engine::Log::InfoFormat("{0} has completed rewardedVideo", AdManagerIdentifier());
    // The reward is raised before AutoClose, whose Closed event clears the slot's Rewarded().
    RewardedVideoAd().AdEvents().Reward();
    // Without this, a timer still pending would close the slot a second time.
    CancelInvoke("AutoClose");
    AutoClose();
}

void HXAudienceNetworkManager::RewardedDidFailReward() {
    engine::Log::InfoFormat("{0} has failed rewardedVideo", AdManagerIdentifier());
    CancelInvoke("AutoClose");
    // A refused show ends here too; the slot is closed without a reward.
    AutoClose();
}

void HXAudienceNetworkManager::AutoClose() {
    DisposeShown(AN_rewardedVideoAd, shownRewardedVideoAd);
    ReloadIfNotLoadedRewardedVideo();
    RaiseClosed(RewardedVideoAd());
}

// A late close (a reward after the close) empties a slot that may hold the next ad
// already; without a reload then it would stay empty for good.
void HXAudienceNetworkManager::RaiseClosed(HXAd& slot) {
    // Read before Closed, which sets the slot to Empty. Say video A times out and closes, B loads,
    // and then A's reward arrives: AutoClose leaves B alone as it is not the shown ad, the slot
    // goes from Loaded to Empty, and the reload below fills it again.
    const bool heldAnAd = slot.State() == HXAdState::Loaded;
    slot.AdEvents().Closed();
    if (!heldAnAd) return;
    // The slot comes in as the base type, so its address tells which kind to reload.
    if (&slot == &InterstitialAd()) ReloadIfNotLoadedInterstitial();
    if (&slot == &RewardedVideoAd()) ReloadIfNotLoadedRewardedVideo();
}

const engine::MethodTable* HXAudienceNetworkManager::Methods() const {
    // Invoke and CancelInvoke name AutoClose by string, so the name here must match the one they
    // pass. The base class's table is linked in, which keeps its own entries reachable.
    static const engine::MethodTable table = engine::MethodTable::Of<HXAudienceNetworkManager>(
        {{"AutoClose", &HXAudienceNetworkManager::AutoClose}}, HXBaseAdManager::Methods());
    return &table;
}

}  // namespace HalvexSDK::Ads
