#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "world/periodical_spawner.h"

namespace Zorv::Microbes {
class Microbe;
namespace Items {
class Item;
}
namespace Skins {
class Skin;
}
}  // namespace Zorv::Microbes

namespace Zorv::Mechanics::Spawn {

// Where to spawn at the items of one name: an offset in the item's space (x and y are used).
struct ItemSpawnSetting {
    engine::Vector3 localOffset;
    std::string name;  // the item's object name
    bool inheritDirection = true;
};

// One spawn point: an offset from an attached item.
struct ItemOffset {
    engine::Ref<Microbes::Items::Item> item;
    engine::Vector2 localOffset;
    bool inheritDirection = false;

    // The item's up vector.
    engine::Vector2 Direction() const;
    // The offset carried through the item's transform.
    engine::Vector2 GetWorldPosition() const;
};

// Spawns once at each of a microbe's items that a setting names, in item order.
class SpawnOnMicrobeItems : public PeriodicalSpawner {
public:
    engine::Ref<Microbes::Microbe> microbe;
    std::vector<ItemSpawnSetting> settings;
    std::vector<ItemOffset> items;
    int currentItemID = 0;

    // For OnSkinInitialized: one offset per item that a setting names, and as many cycles.
    void SetMicrobe(Microbes::Microbe* newMicrobe, Microbes::Skins::Skin* skin);
    // At the current offset, turned with its item where the offset says so; then the next.
    void Spawn() override;
    using Spawner::Spawn;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Microbes::Microbe> heard;  // whose skin signal SetMicrobe listens to
};

}  // namespace Zorv::Mechanics::Spawn
