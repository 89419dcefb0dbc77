#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "world/microbe_hp_bar.h"

namespace engine {
class Transform;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace UI {

// Shows a floating HP bar over each microbe its owner's detector finds, until the microbe
// is lost, dies, is destroyed or disabled.
class MicrobeHPShowing : public engine::Component {
public:
    engine::Template original;  // a ProgressBar on its root
    // Where the template stands in the HUD: the copies are placed beside it.
    engine::Ref<engine::Transform> originalParent;
    std::vector<std::unique_ptr<MicrobeHPBar>> hPBars;

    // A microbe attached twice carries two bars.
    void Attach(Zorv::Microbes::Microbe* microbe);
    // Removes the microbe's first bar.
    void UnAttach(Zorv::Microbes::Microbe* microbe);

    // Takes the bars along.
    void OnDestroy() override;

private:
    void Listen(Zorv::Microbes::Microbe& microbe);
    void StopListening(Zorv::Microbes::Microbe& microbe);
};

}  // namespace UI
