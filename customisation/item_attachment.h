#pragma once

#include <memory>

#include "customisation/skin_setup.h"
#include "engine/core/math.h"

class InstanceManager;

namespace engine {
class Template;
}

namespace Zorv::Microbes::Skins {

// What sits on one item place of a skin: an item template, or none for an empty place.
class ItemAttachment : public ISkinSetup {
public:
    // Owned by the resources registry, which outlives every skin of a run.
    const engine::Template* item = nullptr;
    int itemID = 0;  // the registry key, written before saving; -1 for none
    int boneID = 0;  // index into the microbe's places
    engine::Color color = engine::Color::white();

    void ApplyTo(Microbe& microbe) override;
    // The copy carries no registry key.
    std::shared_ptr<ISkinSetup> Clone() const override;
    void Set(const ISkinSetup& skinSetup) override;

    // Exchanges item and colour; places and keys stay.
    static void Swap(ItemAttachment& attachment1, ItemAttachment& attachment2);
    // The template of the item data registered under itemID; unchanged when none is.
    void DefineItemInstance(const InstanceManager& itemManager);
    // The key of the registered item data whose template is item; -1 without an item or
    // when the registry does not hold it.
    void DefineItemID(const InstanceManager& itemManager);
};

}  // namespace Zorv::Microbes::Skins
