#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

// Fades and switches a UI subtree: alpha multiplies into every graphic below (nested
// groups multiply), interactable off disables every selectable below, blocksRaycasts
// off lets pointers pass through its graphics.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// What the groups above an object (and on it) say, multiplied and combined.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);
// The state with the object's own groups added.
GroupState CombineGroups(GroupState state, const GameObject& object);

}  // namespace engine
