/*
 * Gives a microbe its description panel, asking for one on first need and reusing it while it
 * lives. AttachDelayed reaches the same Attach by name, through the method table.
 */
#include "world/attach_microbe_description.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/runtime.h"
#include "world/microbe_description_manager.h"
#include "world/microbe_description_panel.h"

namespace Zorv::Microbes::Descriptions {

void AttachMicrobeDescription::Attach() {
    if (!description) {
        if (MicrobeDescriptionManager* manager = MicrobeDescriptionManager::Instance.Get())
            description = manager->CreateMicrobeDescriptionPanel();
    }
    if (MicrobeDescriptionPanel* label = description.Get()) label->Attach(microbe.Get());
}

void AttachMicrobeDescription::AttachDelayed(float delay) {
    // The string must match the entry in Methods for the delayed call to find its method.
    Invoke("Attach", delay);
}

void AttachMicrobeDescription::DestroyDescription() {
    // The panel's whole object goes; once the reference is empty, the next Attach asks for a new
    // panel.
    if (MicrobeDescriptionPanel* label = description.Get()) engine::Destroy(&label->gameObject());
}

const engine::MethodTable* AttachMicrobeDescription::Methods() const {
    static const auto table = engine::MethodTable::Of<AttachMicrobeDescription>({
        {"Attach", &AttachMicrobeDescription::Attach},
    });
    return &table;
}

}  // namespace Zorv::Microbes::Descriptions
