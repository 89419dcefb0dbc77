#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/object_info.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace Zorv::Microbes::Items {

// An item as the editor and the shop list it.
class ItemData : public ObjectInfoImage {
public:
    std::string passives;                    // the text of its passive effects
    const engine::Template* item = nullptr;  // owned by the resources registry
    engine::Ref<engine::Transform> editorItem;
};

class ItemCategory : public ObjectInfo {
public:
    std::vector<engine::Ref<ItemData>> items;
};

}  // namespace Zorv::Microbes::Items
