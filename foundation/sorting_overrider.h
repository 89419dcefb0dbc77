#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace UI {

// A UI object lifted above the rest, and the canvas that lifts it while it is.
struct OverrideSortingUIObject {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Canvas> canvas;
    // An overriding canvas takes pointers at its own order by itself, so nothing is kept here.
    engine::Ref<engine::Component> raycaster;
    bool overrided = false;
};

// Draws chosen UI objects above everything else (and lets them take the touches there), for
// example to point the player at one control.
class SortingOverrider : public engine::Component {
public:
    std::vector<OverrideSortingUIObject>& UIObjects() { return uiObjects; }
    void Add(engine::GameObject& object) { uiObjects.push_back({&object, {}, {}, false}); }

    // Every listed object not lifted yet gets a canvas of its own at this sorting order.
    void CreateOverride(int sortingOrder);
    // Takes every lifting canvas away again.
    void DestroyOverride();

private:
    std::vector<OverrideSortingUIObject> uiObjects;
};

}  // namespace UI
