#pragma once

#include <memory>
#include <vector>

#include "customisation/item_attachment.h"
#include "customisation/skin_setup.h"
#include "customisation/skin_setups.h"
#include "engine/core/math.h"

class InstanceManager;

namespace engine {
class Template;
}

namespace Zorv::Microbes::Skins {

// How many places of one skin hold one item.
class ItemUsage {
public:
    explicit ItemUsage(const engine::Template* item) : item(item) {}

    const engine::Template* Item() const { return item; }
    int count = 0;

private:
    const engine::Template* item;
};

// The complete look and loadout of one microbe. The five parts are filled by whoever makes
// the skin; the history and the usage list are never saved.
class Skin : public ISkinSetup {
public:
    std::shared_ptr<ColorSetup> colorSetup;
    std::shared_ptr<MaterialSetup> materialSetup;
    // At most one entry per boneID; the order is the order of attaching.
    std::vector<std::shared_ptr<ItemAttachment>> itemAttachments;
    std::shared_ptr<Skins::Shape> shape;
    std::vector<std::shared_ptr<SkillSetup>> skillSetups;
    // The undo history, newest step last.
    std::vector<std::shared_ptr<SkinSetupStory>> story;

    // Builds this skin on the microbe.
    void ApplyTo(Microbe& microbe) override;
    // Copies of every part; the same history steps; no usage list.
    std::shared_ptr<ISkinSetup> Clone() const override;
    // Parts from the other skin; attachments only as far as both lists reach; the other's
    // history in place of this one's.
    void Set(const ISkinSetup& skinSetup) override;

    // The summed DNA points of the attached items.
    int DNAPoints() const;
    const std::vector<ItemUsage>& ItemsUsage() const { return itemsUsage; }
    // Counts, per item that has a product, the places that hold it.
    void UpdateItemsUsage();
    // Changes the record only: nothing is applied or stored.
    void SetColor(engine::Color color, bool applyToAll);

    // Records an undo step for the part as it is now; call it before changing the part.
    void Store(const std::shared_ptr<ISkinSetup>& skinSetup);
    // Takes the newest step off the history and restores its part, on the microbe too when
    // one is given. Nothing happens with an empty history.
    void Undo(Microbe* microbe);

    // After reading: references from the registry keys.
    void DefineInstances(const InstanceManager& itemManager, const InstanceManager& materialManager,
                         const InstanceManager& skillManager);
    // Before writing: registry keys from the references.
    void DefineInstancesIDs(const InstanceManager& itemManager, const InstanceManager& materialManager,
                            const InstanceManager& skillManager);

private:
    std::vector<ItemUsage> itemsUsage;
};

}  // namespace Zorv::Microbes::Skins
