/*
 * Lifts listed UI objects by adding a sorting canvas to each, and later destroys just the canvases
 * it added. The overrided flag of each entry ties the two calls together and makes repeating
 * either one harmless.
 */
#include "foundation/sorting_overrider.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace UI {

void SortingOverrider::CreateOverride(int sortingOrder) {
    for (OverrideSortingUIObject& entry : uiObjects) {
        engine::GameObject* object = entry.obj.Get();
        // An entry already lifted keeps its first sorting order; to change it, call
        // DestroyOverride before CreateOverride. An empty reference stays unmarked, so a later
        // call can still lift it.
        if (entry.overrided || !object) continue;
        auto& canvas = object->AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(sortingOrder);
        entry.canvas = &canvas;
        entry.overrided = true;
    }
}

void SortingOverrider::DestroyOverride() {
    for (OverrideSortingUIObject& entry : uiObjects) {
        if (!entry.overrided) continue;
        if (engine::Component* raycaster = entry.raycaster.Get()) engine::Destroy(raycaster);
        if (engine::Canvas* canvas = entry.canvas.Get()) engine::Destroy(canvas);
        entry.raycaster = nullptr;
        entry.canvas = nullptr;
        // Cleared even when the object or its canvas is already gone, so the entry can be lifted
        // again.
        entry.overrided = false;
    }
}

}  // namespace UI
