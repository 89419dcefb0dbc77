/*
 * Holds one microbe's look and loadout together: copies it, restores it, counts its items and
 * hands it to the body. To make a change undoable, Store comes first, then the edit; Undo pops
 * that step, and the step writes its snapshot back into the part it was recorded for. The usage
 * list is derived from itemAttachments and stays as it was until UpdateItemsUsage runs.
 * DefineInstances turns registry IDs into references after reading, and DefineInstancesIDs does
 * the reverse before writing.
 */
#include "customisation/skin.h"

#include <algorithm>
#include <typeinfo>

#include "customisation/item_prototypes.h"
#include "foundation/instance_manager.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Skins {

namespace {

// A part Set from the source's part, or a copy of it where this skin has none yet.
template <class T>
void SetPart(std::shared_ptr<T>& own, const std::shared_ptr<T>& source) {
    // A part the source lacks stays as it is here, so Set never removes one.
    if (!source) return;
    if (own) {
        // Setting in place keeps the object, so undo steps and others that hold this part still
        // see the live one.
        own->Set(*source);
    } else {
        own = CloneOf(*source);
    }
}

}  // namespace

void Skin::ApplyTo(Microbe& microbe) {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns this skin.
    microbe.InitSkin(std::static_pointer_cast<Skin>(shared_from_this()));
}

std::shared_ptr<ISkinSetup> Skin::Clone() const {
    auto copy = std::make_shared<Skin>();
    if (colorSetup) copy->colorSetup = CloneOf(*colorSetup);
    if (materialSetup) copy->materialSetup = CloneOf(*materialSetup);
    // Null entries are kept, so indexes match in both skins.
    for (const auto& setup : skillSetups) copy->skillSetups.push_back(setup ? CloneOf(*setup) : nullptr);
    if (shape) copy->shape = CloneOf(*shape);
    for (const auto& attachment : itemAttachments)
        copy->itemAttachments.push_back(attachment ? CloneOf(*attachment) : nullptr);
    copy->story = story;
    return copy;
}

void Skin::Set(const ISkinSetup& skinSetup) {
    const auto& source = dynamic_cast<const Skin&>(skinSetup);
    SetPart(colorSetup, source.colorSetup);
    SetPart(materialSetup, source.materialSetup);
    // Built aside and moved in, so a throw while cloning leaves the old list whole.
    std::vector<std::shared_ptr<SkillSetup>> skills;
    for (const auto& setup : source.skillSetups) skills.push_back(setup ? CloneOf(*setup) : nullptr);
    skillSetups = std::move(skills);
    SetPart(shape, source.shape);
    // Pairs go by position, not by boneID: with 5 attachments here and 3 in the source, the last 2
    // keep their values.
    const size_t n = std::min(itemAttachments.size(), source.itemAttachments.size());
    for (size_t i = 0; i < n; ++i) {
        if (itemAttachments[i] && source.itemAttachments[i])
            itemAttachments[i]->Set(*source.itemAttachments[i]);
    }
    story = source.story;
}

int Skin::DNAPoints() const {
    int sum = 0;
    for (const auto& attachment : itemAttachments) {
        if (!attachment || !attachment->item) continue;
        // Each place counts: a 3-point item in two places adds 6.
        if (const Items::Item* item = ItemPrototypeOf(attachment->item)) sum += item->DNAPoints;
    }
    return sum;
}

void Skin::UpdateItemsUsage() {
    itemsUsage.clear();
    for (const auto& attachment : itemAttachments) {
        if (!attachment || !attachment->item) continue;
        const Items::Item* item = ItemPrototypeOf(attachment->item);
        if (!item || !item->product) continue;
        auto usage = std::find_if(itemsUsage.begin(), itemsUsage.end(),
                                  [&](const ItemUsage& u) { return u.Item() == attachment->item; });
        // insert may move the storage, so its returned iterator is used. The count starts at 0:
        // places A, B, A give A 2 and B 1.
        if (usage == itemsUsage.end())
            usage = itemsUsage.insert(itemsUsage.end(), ItemUsage(attachment->item));
        ++usage->count;
    }
}

void Skin::SetColor(engine::Color color, bool applyToAll) {
    if (!colorSetup) colorSetup = std::make_shared<ColorSetup>();
    colorSetup->color = color;
    if (!applyToAll) return;
    for (const auto& attachment : itemAttachments) {
        if (attachment) attachment->color = color;
    }
}

void Skin::Store(const std::shared_ptr<ISkinSetup>& skinSetup) {
    if (skinSetup) story.push_back(std::make_shared<SkinSetupStory>(skinSetup));
}

void Skin::Undo(Microbe* microbe) {
    if (story.empty()) return;
    // Off the history before it is applied: restoring a whole skin replaces the history.
    std::shared_ptr<SkinSetupStory> step = std::move(story.back());
    story.pop_back();
    // Holding the part here keeps it alive for the class test below; it is null when a whole skin
    // is already gone.
    std::shared_ptr<ISkinSetup> part = step->skinSetup();
    if (microbe) {
        step->ApplyTo(*microbe);
    } else {
        step->Restore();
    }
    const ISkinSetup* setup = part.get();
    // A restored attachment may hold another item than before, so the counts are rebuilt.
    if (setup && typeid(*setup) == typeid(ItemAttachment)) UpdateItemsUsage();
}

void Skin::DefineInstances(const InstanceManager& itemManager, const InstanceManager& materialManager,
                           const InstanceManager& skillManager) {
    for (const auto& attachment : itemAttachments) {
        if (attachment) attachment->DefineItemInstance(itemManager);
    }
    if (materialSetup) materialSetup->DefineMaterialInstance(materialManager);
    for (const auto& setup : skillSetups) {
        if (setup) setup->DefineSkillInstance(skillManager);
    }
}

void Skin::DefineInstancesIDs(const InstanceManager& itemManager, const InstanceManager& materialManager,
                              const InstanceManager& skillManager) {
    for (const auto& attachment : itemAttachments) {
        if (attachment) attachment->DefineItemID(itemManager);
    }
    if (materialSetup) materialSetup->DefineMaterialID(materialManager);
    for (const auto& setup : skillSetups) {
        if (setup) setup->DefineSkillID(skillManager);
    }
}

}  // namespace Zorv::Microbes::Skins
