#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine
namespace Zorv::Microbes::Items {
class Item;
}
namespace Zorv::Mechanics::Physics::Interactions {
class Attraction;
}

// The hook part of a hook item: it catches a body it touches, holds it through an attraction
// bond for hookTime seconds, staying fixed on the victim meanwhile, and lets go.
class HookUp : public engine::Component {
public:
    engine::Ref<Zorv::Microbes::Items::Item> item;
    engine::Ref<engine::Rigidbody2D> me;  // the item's microbe's body
    float hookTime = 1.0f;
    float initRotation = 0.0f;   // local, taken on the first frame
    engine::Vector3 hookVector;  // the hook's up axis in the caught body's space
    engine::Ref<Zorv::Mechanics::Physics::Interactions::Attraction> hook;
    engine::Event<> OnHook;
    engine::Event<> OnUnHook;
    std::vector<std::string> targetTags;

    // The bond held now; none once it is released.
    Zorv::Mechanics::Physics::Interactions::Attraction* Attraction() const;

    void Hook(engine::Rigidbody2D* body);
    void UnHook();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    const engine::MethodTable* Methods() const override;

private:
    engine::Rigidbody2D* Me();

    engine::Tween rotateBack;
};
