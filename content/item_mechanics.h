#pragma once

#include "content/play_data.h"

namespace engine {
class GameObject;
}
namespace Zorv::Microbes::Items {
class Item;
}

namespace content {

// Gives an item template the mechanics its spec asks for: jaws wired to the bite's contact,
// a hook on its reach, a needle with its hidden blood picture wired to the bite's signals.
void AddItemMechanics(engine::GameObject& root, Zorv::Microbes::Items::Item& item, const ItemSpec& spec);

}  // namespace content
