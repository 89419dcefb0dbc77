/*
 * Puts several network managers behind the interface of one. Start settles which client lives,
 * keeps it and its managers across scene loads, initialises the managers and then itself, and
 * subscribes its slots to theirs. From then on a load goes to one manager, a loaded query asks
 * them in turn until one says yes, and a show takes the first ready one in list order. Results
 * come back as forwarded events.
 */
#include "ads/hx_ad_client.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace HalvexSDK::Ads {

engine::Ref<HXAdClient> HXAdClient::instance;

namespace {
// Walks the live managers in order: each one passed over is written off as unable, the
// first that can is asked to show.
template <class Ready, class Show>
void ShowFromFirstReady(const std::vector<engine::Ref<HXBaseAdManager>>& managers, const char* kind,
                        Ready ready, Show show) {
    for (const auto& ref : managers) {
        HXBaseAdManager* manager = ref.Get();
        if (!manager) continue;
        if (manager->IsInitialized() && ready(*manager)) {
            engine::Log::InfoFormat("{0} + can show {1}", manager->AdManagerIdentifier(), kind);
            show(*manager);
            return;
        }
        engine::Log::InfoFormat("{0} + canNOT show {1}", manager->AdManagerIdentifier(), kind);
    }
}

template <class Ask>
bool Any(const std::vector<engine::Ref<HXBaseAdManager>>& managers, Ask ask) {
    return std::any_of(managers.begin(), managers.end(),
                       [&ask](const auto& ref) { return ref && ask(*ref); });
}
}  // namespace

void HXAdClient::Start() {
    if (instance) {
        for (const auto& manager : adManagers) engine::Destroy(manager.Get());
        engine::Destroy(this);
        return;
    }
    // Set before the managers are initialised, so code reached from their Initialize already finds
    // the client through Instance().
    instance = this;
    engine::Log::Error("Creating instance");
    engine::DontDestroyOnLoad(gameObject());
    for (const auto& ref : adManagers) {
        if (HXBaseAdManager* manager = ref.Get()) {
            engine::DontDestroyOnLoad(manager->gameObject());
            manager->Initialize();
        }
    }
    Initialize();
}

void HXAdClient::Initialize() {
    // Its own automatic loads ask the first manager once more.
    HXBaseAdManager::Initialize();
    // Attaching comes after initialising, because HXAd::Initialize builds a new event set and a
    // subscription on the old one would be lost. Attaching twice to the same set would raise each
    // event twice.
    for (const auto& ref : adManagers) {
        HXBaseAdManager* manager = ref.Get();
        if (!manager) continue;
        BannerAd().AdEvents().AttachTo(manager->BannerAd().AdEvents());
        InterstitialAd().AdEvents().AttachTo(manager->InterstitialAd().AdEvents());
        RewardedVideoAd().AdEvents().AttachTo(manager->RewardedVideoAd().AdEvents());
    }
}

// Being initialised is the only test. With A not initialised and B and C initialised, loads go to
// B, and C is not asked even if B's load fails.
HXBaseAdManager* HXAdClient::FirstInitialized() const {
    for (const auto& ref : adManagers) {
        if (ref && ref->IsInitialized()) return ref.Get();
    }
    return nullptr;
}

// Asks the managers, not the client's own slot, which follows the latest event of them all: if A
// raises Loaded and then B raises LoadFailed, that slot reads Empty although A still has an ad.
bool HXAdClient::IsBannerLoaded() {
    return Any(adManagers, [](HXBaseAdManager& m) { return m.IsBannerLoaded(); });
}

bool HXAdClient::IsInterstitialLoaded() {
    return Any(adManagers, [](HXBaseAdManager& m) { return m.IsInterstitialLoaded(); });
}

bool HXAdClient::IsRewardedVideoLoaded() {
    return Any(adManagers, [](HXBaseAdManager& m) { return m.IsRewardedVideoLoaded(); });
}

void HXAdClient::LoadBanner() {
    if (HXBaseAdManager* manager = FirstInitialized()) manager->LoadBanner();
}

void HXAdClient::LoadInterstitial() {
    if (HXBaseAdManager* manager = FirstInitialized()) manager->LoadInterstitial();
}

void HXAdClient::LoadRewardedVideo() {
    if (HXBaseAdManager* manager = FirstInitialized()) manager->LoadRewardedVideo();
}

void HXAdClient::ShowBanner() {
    for (const auto& ref : adManagers) {
        if (ref && ref->IsInitialized() && ref->IsBannerLoaded()) {
            ref->ShowBanner();
            return;
        }
    }
}

void HXAdClient::HideBanner() {
    for (const auto& ref : adManagers) {
        // No return after the first match, as more than one manager may have a banner showing.
        if (ref && ref->IsInitialized() && ref->BannerAd().State() == HXAdState::Showing) ref->HideBanner();
    }
}

void HXAdClient::ShowInterstitial() {
    engine::Log::Error("Try show interstitial");
    // With no manager ready, this writes its log lines and ends: no event is raised and no load
    // requested.
    ShowFromFirstReady(
        adManagers, "interstitial", [](HXBaseAdManager& m) { return m.IsInterstitialLoaded(); },
        [](HXBaseAdManager& m) { m.ShowInterstitial(); });
}

void HXAdClient::ShowRewardedVideo() {
    engine::Log::Info("Try show rewarded");
    ShowFromFirstReady(
        adManagers, "rewarded", [](HXBaseAdManager& m) { return m.IsRewardedVideoLoaded(); },
        [](HXBaseAdManager& m) { m.ShowRewardedVideo(); });
}

}  // namespace HalvexSDK::Ads
