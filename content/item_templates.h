#pragma once

#include <string>
#include <vector>

#include "content/play_data.h"

namespace engine {
class Template;
}

namespace content {

// Registers one item template per spec under "Items/" + its name: the picture pointing
// outward from its place, and for a biting item a trigger that hurts foes on contact and
// the point the AI bites with.
void RegisterItems(const std::vector<ItemSpec>& items);
// The registered template of an item; none for an unknown name.
const engine::Template* ItemTemplate(const std::string& name);

}  // namespace content
