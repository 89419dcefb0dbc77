#include "foundation/back_key.h"

#include "ads/hx_ad_client.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

engine::Ref<BackKey> BackKey::activeNow;

void BackKey::BecomeActive() {
    activeNow = this;
    activeSince = engine::Time::frameCount();
}

void BackKey::OnEnable() {
    previous = activeNow;
    BecomeActive();
}

// Handlers are meant to go in the reverse order they came; one that goes from under the top
// is taken out of the stack, so the top keeps answering and the stack stays whole.
void BackKey::OnDisable() {
    if (activeNow == this) {
        activeNow = previous;
        if (BackKey* uncovered = previous.Get()) uncovered->BecomeActive();
    } else {
        for (BackKey* above = activeNow.Get(); above; above = above->previous.Get()) {
            if (above->previous == this) {
                above->previous = previous;
                break;
            }
        }
    }
    previous.Reset();
}

void BackKey::Update() {
    if (activeNow != this || activeSince == engine::Time::frameCount()) return;
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) Click();
}

void BackKey::Click() {
    if (auto* ads = HalvexSDK::Ads::HXAdClient::Instance()) ads->ShowInterstitial();
    OnBackClick.Invoke();
    if (engine::Button* button = targetButton.Get()) button->onClick.Invoke();
}
