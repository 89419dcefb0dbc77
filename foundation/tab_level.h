#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace UI::Tabs {

class TabLevel;

class TabLevelSignal : public engine::Event<TabLevel*> {};

// A node of a tree of tabs that shows one sub-tab at a time. A tab is shown while its
// component is enabled: enabling it shows its activated objects, disabling it hides them.
class TabLevel : public engine::Component {
public:
    // Editor data.
    // Selecting the shown sub-tab again (or none) unselects it.
    bool unselecting = false;
    // With nothing selected, every sub-tab is shown.
    bool selectAllWhenUnselected = false;
    std::vector<engine::Ref<TabLevel>> subLevels;
    std::vector<engine::Ref<engine::GameObject>> activatedObjects;

    TabLevelSignal OnEnabled;
    TabLevelSignal OnDisabled;

    TabLevel* CurrentSubLevel() const { return currentSubLevel.Get(); }
    // Selects a sub-tab (or none), as unselecting and selectAllWhenUnselected say.
    void SetCurrentSubLevel(TabLevel* value);
    void Unselect() { SetCurrentSubLevel(nullptr); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Show();
    void SetAllSubLevels(bool shown);

    bool initialized = false;
    engine::Ref<TabLevel> currentSubLevel;
};

}  // namespace UI::Tabs
