#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/tagged_parameter.h"
#include "microbe/influence.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
namespace Zorv::Mechanics {
class Damagable;
}
namespace Zorv::Mechanics::Teams {
class TeamInstance;
}
namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Mechanics::Influences {

// A trigger on an item that puts its effect on the foes it touches (a sting that poisons).
// Touching again refreshes the effect instead of adding a second; the owner's talents can
// raise the effect's strength, time and chance by tag.
class MicrobeInfluenceZone : public engine::Component {
public:
    bool tagMe = true;  // the owner becomes one of the effect's keys, so owners' effects stack
    TaggedAdvancedParameter chance;
    float baseChance = 1.0f;
    std::shared_ptr<MicrobeInfluenceData> data = std::make_shared<MicrobeInfluenceData>();
    std::vector<std::string> targetTags;
    engine::Ref<Zorv::Microbes::Items::Item> holder;
    // The effect's hits are raised again by these dealers, as their own hits.
    std::vector<engine::Ref<Damagable>> targetDamagables;

    // The TeamInstance on this object, looked up again while there is none.
    Teams::TeamInstance* Team();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    MicrobeInfluence& InfluenceOn(Zorv::Microbes::Microbe& victim);

    engine::Ref<Teams::TeamInstance> team;
    engine::Ref<engine::GameObject> registeredOwner;
};

// A chance of an effect that talents can raise by tag.
class MicrobeInfluenceChance : public TaggedAdvancedParameter {
public:
    float baseChance = 1.0f;
    std::shared_ptr<MicrobeInfluenceData> influence;

    // The multiplier becomes the base chance, registered with the object's tagged-parameter owner.
    void Init(engine::GameObject* object);
};

}  // namespace Zorv::Mechanics::Influences
