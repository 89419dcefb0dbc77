/*
 * Turns trigger contacts into OnDetected and OnLost signals. Start puts the owner of the item on
 * the ignore list and connects the owner's HP display to both signals. Enter and exit pass through
 * the same filter, Reported, and OnDestroy disconnects the display.
 */
#include "microbe/microbe_detector.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "world/microbe_hp_showing.h"

namespace Zorv::Microbes::Items {

void MicrobeDetector::Start() {
    Microbe* owner = Item::OwnerOf(item);
    // An item without an owner still detects, but ignores no one by default and drives no HP
    // display.
    if (!owner) return;
    ignoreMicrobes.emplace_back(owner);
    bars = owner->GetComponent<UI::MicrobeHPShowing>();
    if (UI::MicrobeHPShowing* showing = bars.Get()) {
        OnDetected.AddListener(showing, &UI::MicrobeHPShowing::Attach);
        OnLost.AddListener(showing, &UI::MicrobeHPShowing::UnAttach);
    }
}

void MicrobeDetector::OnDestroy() {
    if (UI::MicrobeHPShowing* showing = bars.Get()) {
        OnDetected.RemoveListener(showing, &UI::MicrobeHPShowing::Attach);
        OnLost.RemoveListener(showing, &UI::MicrobeHPShowing::UnAttach);
    }
}

// Gives null for a collider without a Microbe on its object and for a listed microbe, and the
// callbacks then stay silent.
Microbe* MicrobeDetector::Reported(engine::Collider2D& other) const {
    Microbe* microbe = other.GetComponent<Microbe>();
    if (!microbe) return nullptr;
    const bool ignored =
        std::find(ignoreMicrobes.begin(), ignoreMicrobes.end(), microbe) != ignoreMicrobes.end();
    return ignored ? nullptr : microbe;
}

void MicrobeDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Microbe* microbe = Reported(other)) OnDetected.Invoke(microbe);
}

void MicrobeDetector::OnTriggerExit2D(engine::Collider2D& other) {
    if (Microbe* microbe = Reported(other)) OnLost.Invoke(microbe);
}

}  // namespace Zorv::Microbes::Items
