/*
 * Keeps a list of floating bars in step with their microbes. Attach adds a bar and subscribes
 * UnAttach to the microbe's death, destroy and disable events, so whichever fires first takes the
 * bar down. UnAttach and OnDestroy both end the bar and the subscriptions.
 */
#include "world/microbe_hp_showing.h"

#include <algorithm>

#include "microbe/microbe.h"

namespace UI {

void MicrobeHPShowing::Attach(Zorv::Microbes::Microbe* microbe) {
    if (!microbe) return;
    auto bar = std::make_unique<MicrobeHPBar>(microbe, original, originalParent.Get());
    // A bar that built no copy is dropped here, before any listener is added, so the list takes in
    // only bars that have something to show.
    if (!bar->progressBar()) return;
    hPBars.push_back(std::move(bar));
    Listen(*microbe);
}

void MicrobeHPShowing::UnAttach(Zorv::Microbes::Microbe* microbe) {
    if (!microbe) return;
    auto found = std::find_if(hPBars.begin(), hPBars.end(),
                              [microbe](const auto& bar) { return bar->Microbe() == microbe; });
    if (found != hPBars.end()) {
        (*found)->Remove();
        hPBars.erase(found);
    }
    StopListening(*microbe);
}

void MicrobeHPShowing::Listen(Zorv::Microbes::Microbe& microbe) {
    microbe.OnDeathEvent.AddListener(this, &MicrobeHPShowing::UnAttach);
    microbe.OnDestroyEvent.AddListener(this, &MicrobeHPShowing::UnAttach);
    microbe.OnDisableEvent.AddListener(this, &MicrobeHPShowing::UnAttach);
}

void MicrobeHPShowing::StopListening(Zorv::Microbes::Microbe& microbe) {
    microbe.OnDeathEvent.RemoveListener(this, &MicrobeHPShowing::UnAttach);
    microbe.OnDestroyEvent.RemoveListener(this, &MicrobeHPShowing::UnAttach);
    microbe.OnDisableEvent.RemoveListener(this, &MicrobeHPShowing::UnAttach);
}

void MicrobeHPShowing::OnDestroy() {
    for (const auto& bar : hPBars) {
        // The microbe may already be gone, in which case only the bar is left to remove.
        if (Zorv::Microbes::Microbe* microbe = bar->Microbe()) StopListening(*microbe);
        bar->Remove();
    }
    hPBars.clear();
}

}  // namespace UI
