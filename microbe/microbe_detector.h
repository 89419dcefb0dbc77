/*
 * Declares a trigger component that filters physics contacts and passes the accepted microbes on
 * through two signals.
 */
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "microbe/microbe_signals.h"

namespace engine {
class Collider2D;
}
namespace UI {
class MicrobeHPShowing;
}

namespace Zorv::Microbes::Items {

class Item;

// Reports the microbes that enter and leave its trigger, never its own.
class MicrobeDetector : public engine::Component {
public:
    engine::Ref<Items::Item> item;
    MicrobeSignal OnDetected;
    MicrobeSignal OnLost;
    // Start adds the owner. A microbe listed between its entry and its exit raises no OnLost.
    std::vector<engine::Ref<Microbe>> ignoreMicrobes;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    Microbe* Reported(engine::Collider2D& other) const;

    // Kept from Start so that OnDestroy disconnects the same display.
    engine::Ref<UI::MicrobeHPShowing> bars;
};

}  // namespace Zorv::Microbes::Items
