#include "customisation/item_prototypes.h"

#include <string>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "microbe/item.h"

namespace Zorv::Microbes::Skins {

namespace {

struct Prototype {
    std::string name;  // a template freed and another made at its address is not the same
    engine::Ref<engine::GameObject> root;
};

// Inactive, so nothing built under it wakes, draws or simulates.
engine::GameObject& Holder() {
    static engine::Ref<engine::GameObject> holder;
    if (!holder) {
        engine::GameObject& made = engine::GameObject::Create("ItemPrototypes");
        made.SetActive(false);
        engine::DontDestroyOnLoad(made);
        holder = &made;
    }
    return *holder;
}

}  // namespace

const Items::Item* ItemPrototypeOf(const engine::Template* item) {
    if (!item || !item->valid() || !engine::Runtime::TryCurrent()) return nullptr;
    static std::unordered_map<const engine::Template*, Prototype> prototypes;
    Prototype& prototype = prototypes[item];
    if (!prototype.root || prototype.name != item->name()) {
        prototype.name = item->name();
        prototype.root = &engine::Instantiate(*item, &Holder().transform());
    }
    return prototype.root->GetComponent<Items::Item>();
}

}  // namespace Zorv::Microbes::Skins
