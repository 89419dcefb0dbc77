#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/tagged_parameter.h"

class Cutouted;

namespace engine {
class GameObject;
}
namespace Zorv::Mechanics {
class Damagable;
}
namespace Zorv::Microbes::Items {
class Item;
}

// A needle that sucks HP while it stays in a victim: each frame of damage heals its owner by
// feedPercent of the damage per second, and a copy of the blood picture fills meanwhile.
class Needle : public engine::Component {
public:
    TaggedAdvancedParameter feedPercent;
    engine::Ref<Cutouted> bloodOrigin;   // the hidden picture the copies are made from
    engine::Ref<Cutouted> currentBlood;  // the copy shown now, if any
    float fillTime = 0.5f;
    engine::Ref<Zorv::Microbes::Items::Item> item;
    engine::Ref<Zorv::Mechanics::Damagable> damagable;

    // From the dealer's signals: entering a victim, leaving it, and each damage dealt.
    void Fill();
    void Clear();
    void Feed();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> registeredWith;
};
