#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Descriptions {

class MicrobeDescriptionPanel;

// Asks the scene's description manager for its microbe's name label.
class AttachMicrobeDescription : public engine::Component {
public:
    engine::Ref<Microbe> microbe;
    engine::Ref<MicrobeDescriptionPanel> description;

    // Nothing without a label and a manager to make one.
    void Attach();
    void AttachDelayed(float delay);
    void DestroyDescription();

    const engine::MethodTable* Methods() const override;
};

}  // namespace Zorv::Microbes::Descriptions
