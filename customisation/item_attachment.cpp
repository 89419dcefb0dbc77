/*
 * Applies, copies and swaps what sits on one place of a skin, and translates between the item
 * template used at run time and the registry ID that is saved.
 */
#include "customisation/item_attachment.h"

#include <typeinfo>
#include <utility>

#include "foundation/instance_manager.h"
#include "microbe/item_data.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Skins {

void ItemAttachment::ApplyTo(Microbe& microbe) {
    // shared_from_this needs the attachment to be owned by a shared_ptr already; one on the stack
    // cannot be applied.
    microbe.Attach(std::static_pointer_cast<ItemAttachment>(shared_from_this()));
}

std::shared_ptr<ISkinSetup> ItemAttachment::Clone() const {
    auto copy = std::make_shared<ItemAttachment>();
    copy->item = item;
    copy->boneID = boneID;
    copy->color = color;
    return copy;
}

void ItemAttachment::Set(const ISkinSetup& skinSetup) {
    // Throws std::bad_cast for another kind of setup, before anything is changed. itemID is not
    // copied.
    const auto& other = dynamic_cast<const ItemAttachment&>(skinSetup);
    item = other.item;
    boneID = other.boneID;
    color = other.color;
}

void ItemAttachment::Swap(ItemAttachment& attachment1, ItemAttachment& attachment2) {
    std::swap(attachment1.item, attachment2.item);
    std::swap(attachment1.color, attachment2.color);
}

void ItemAttachment::DefineItemInstance(const InstanceManager& itemManager) {
    engine::Object* found = itemManager[itemID];
    if (!found) return;
    // An ID registered to something other than item data empties the place.
    auto* data = dynamic_cast<Items::ItemData*>(found);
    item = data ? data->item : nullptr;
}

void ItemAttachment::DefineItemID(const InstanceManager& itemManager) {
    itemID = item ? itemManager.FindID<Items::ItemData>(
                        [this](const Items::ItemData& data) { return data.item == item; })
                  : -1;
}

}  // namespace Zorv::Microbes::Skins
