#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Transform;
}

namespace Zorv::Microbes::Descriptions {

class MicrobeDescriptionPanel;

// Makes the name labels of a scene. The first one of a scene is the Instance; a second one
// in the same scene removes itself.
class MicrobeDescriptionManager : public engine::Component {
public:
    static engine::Ref<MicrobeDescriptionManager> Instance;

    engine::Template original;  // a MicrobeDescriptionPanel on its root
    engine::Ref<engine::Transform> parent;

    // A copy of the template under parent; null when the template has no panel.
    MicrobeDescriptionPanel* CreateMicrobeDescriptionPanel();

    void Awake() override;
};

}  // namespace Zorv::Microbes::Descriptions
