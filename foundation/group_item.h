#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class GroupItem;

namespace ItemGroup {

// Marks the object that holds a group of items.
class Group : public engine::Component {};

class GroupItemSignal : public engine::Event<GroupItem*> {};

}  // namespace ItemGroup

// A member of a group; whether it starts selected is data, and no code changes it.
class GroupItem : public engine::Component {
public:
    bool selected = false;
    ItemGroup::GroupItemSignal OnSelected;
    ItemGroup::GroupItemSignal OnUnselected;

    bool Selected() const { return selected; }
};
