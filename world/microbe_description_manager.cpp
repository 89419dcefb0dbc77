/*
 * Keeps the current label maker in Instance and copies panels from its template.
 */
#include "world/microbe_description_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "world/microbe_description_panel.h"

namespace Zorv::Microbes::Descriptions {

engine::Ref<MicrobeDescriptionManager> MicrobeDescriptionManager::Instance;

void MicrobeDescriptionManager::Awake() {
    MicrobeDescriptionManager* first = Instance.Get();
    // Only a live manager of the same scene wins; one from another scene is replaced by the
    // newcomer.
    if (first && first != this && &first->gameObject().scene() == &gameObject().scene()) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
}

MicrobeDescriptionPanel* MicrobeDescriptionManager::CreateMicrobeDescriptionPanel() {
    if (!original.valid()) return nullptr;
    engine::GameObject& copy = engine::Instantiate(original, parent.Get());
    if (auto* panel = copy.GetComponent<MicrobeDescriptionPanel>()) return panel;
    // Without a panel the caller gets no handle to the copy, so it would be left behind in the
    // scene.
    engine::Destroy(&copy);
    return nullptr;
}

}  // namespace Zorv::Microbes::Descriptions
