/*
 * Folds the enabled groups on an object and its ancestors into one state; the order does not
 * matter, as alphas multiply and the switches are ANDed.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

GroupState CombineGroups(GroupState state, const GameObject& object) {
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Nested alphas of 0.5 and 0.5 give 0.25.
        state.alpha *= group->alpha();
        state.interactable = state.interactable && group->interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    return state;
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        state = CombineGroups(state, t->gameObject());
    return state;
}

}  // namespace engine
