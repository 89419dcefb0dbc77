/*
 * Sets health to defaultHP once: in Start if the skin exists, otherwise at the first skin signal,
 * after which it stops listening.
 */
#include "microbe/manual_hp.h"

#include "microbe/injurable.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes {

void ManualHP::Start() {
    Microbe* owner = microbe.Get();
    if (!owner) return;
    if (owner->Skin()) {
        Apply();
        return;
    }
    // Kept so the listener is removed from this microbe even if the public field changes.
    waitingOn = owner;
    owner->OnSkinInitialized.AddListener(this, &ManualHP::OnSkinInitialized);
}

void ManualHP::OnSkinInitialized(Microbe* /*owner*/, Skins::Skin* /*skin*/) {
    StopWaiting();
    Apply();
}

void ManualHP::Apply() {
    Microbe* owner = microbe.Get();
    auto* injurable = owner ? owner->mainInjuring.Get() : nullptr;
    if (!injurable || !injurable->enabled()) return;
    // The maximum goes first because the health setter clamps to it.
    injurable->SetMaxHealth(defaultHP);
    injurable->Health(defaultHP);
}

void ManualHP::StopWaiting() {
    if (Microbe* owner = waitingOn.Get())
        owner->OnSkinInitialized.RemoveListener(this, &ManualHP::OnSkinInitialized);
    waitingOn.Reset();
}

void ManualHP::OnDestroy() {
    StopWaiting();
}

}  // namespace Zorv::Microbes
