#pragma once

namespace engine {
class Template;
}
namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Microbes::Skins {

// The Item of an item template as the template makes it, for reading its data (DNA points,
// product) without attaching anything. Each template is built once per run into an inactive
// object that outlives scene loads; none for a template without an Item or without a run.
const Items::Item* ItemPrototypeOf(const engine::Template* item);

}  // namespace Zorv::Microbes::Skins
