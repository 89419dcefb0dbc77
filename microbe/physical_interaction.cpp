/*
 * Binds two body points into one bond and ties its life to theirs. Create stores the points, lets
 * the derived kind build the bond, then hooks each body's object. A hook that fires destroys the
 * bond's own object, and OnDestroy then detaches the hooks that remain.
 */
#include "microbe/physical_interaction.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/on_destroy_event.h"

namespace Zorv::Mechanics::Physics::Interactions {

using Extensions::Events::OnDestroyEvent;

engine::Vector3 PhysicsBodyPoint::WorldPos() const {
    engine::Rigidbody2D* body = rigidbody.Get();
    if (!body) return engine::Vector3::zero();
    return body->transform().TransformPoint({anchor.x, anchor.y, 0.0f});
}

float PhysicalInteraction::Distance() const {
    if (!point1 || !point2) return 0.0f;
    return engine::Vector3::Distance(point1->WorldPos(), point2->WorldPos());
}

// Leaves out depth: points at (0, 0, 3) and (3, 4, 0) are 5 apart here, but about 5.83 in
// Distance.
float PhysicalInteraction::Distance2D() const {
    if (!point1 || !point2) return 0.0f;
    const engine::Vector3 a = point1->WorldPos();
    const engine::Vector3 b = point2->WorldPos();
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

void PhysicalInteraction::Create(std::shared_ptr<PhysicsBodyPoint> first,
                                 std::shared_ptr<PhysicsBodyPoint> second) {
    point1 = std::move(first);
    point2 = std::move(second);
    CreateInteraction();
    for (const auto& point : {point1, point2}) {
        if (point) ReactTo(point->Rigidbody());
    }
}

void PhysicalInteraction::ReactTo(engine::Rigidbody2D* body) {
    if (!body) return;
    engine::GameObject& object = body->gameObject();
    // Both points may lie on the same object, which is then hooked once.
    const bool known = std::any_of(reactions.begin(), reactions.end(),
                                   [&object](const Reaction& r) { return r.object == &object; });
    if (known) return;
    // Holds a Ref instead of a bare pointer, so a call that comes after the bond is gone does
    // nothing.
    auto react = [self = engine::Ref<PhysicalInteraction>(this)](engine::Object* gone) {
        if (self) self->ForceDestroy(gone);
    };
    reactions.push_back({&object, OnDestroyEvent::AttachDestroyAction(object, react),
                         OnDestroyEvent::AttachDisableAction(object, react)});
}

// Pure virtual, yet defined: overrides must call it or the listeners stay attached. The list is
// emptied at the end, so a second call finds nothing to detach.
void PhysicalInteraction::DestroyInteraction() {
    for (const Reaction& reaction : reactions) {
        engine::GameObject* object = reaction.object.Get();
        if (!object) continue;
        OnDestroyEvent::UnAttachDestroyAction(*object, reaction.onDestroy);
        OnDestroyEvent::UnAttachDisableAction(*object, reaction.onDisable);
    }
    reactions.clear();
}

void PhysicalInteraction::ForceDestroy(engine::Object* /*obj*/) {
    engine::Destroy(&gameObject());
}

void PhysicalInteraction::OnDestroy() {
    // A virtual call, so the derived kind's override runs first and takes its own part down.
    DestroyInteraction();
}

}  // namespace Zorv::Mechanics::Physics::Interactions
