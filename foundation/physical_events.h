#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "foundation/signals.h"

namespace Events::detail {
// Relays the six contact callbacks as signals for the contacts whose other collider passes
// the tag filter; EmptyListPasses says whether an empty tag list lets everything through.
template <class TriggerSignalT, class CollisionSignalT, bool EmptyListPasses>
class ContactSignals : public engine::Component {
public:
    std::vector<std::string> targetTags;
    TriggerSignalT OnTriggerEnterEvent;
    TriggerSignalT OnTriggerStayEvent;
    TriggerSignalT OnTriggerExitEvent;
    CollisionSignalT OnCollisionEnterEvent;
    CollisionSignalT OnCollisionStayEvent;
    CollisionSignalT OnCollisionExitEvent;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Relay(OnTriggerEnterEvent, other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Relay(OnTriggerStayEvent, other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Relay(OnTriggerExitEvent, other); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        Relay(OnCollisionEnterEvent, collision);
    }
    void OnCollisionStay2D(const engine::Collision2D& collision) override {
        Relay(OnCollisionStayEvent, collision);
    }
    void OnCollisionExit2D(const engine::Collision2D& collision) override {
        Relay(OnCollisionExitEvent, collision);
    }

private:
    bool Passes(const std::string& tag) const {
        if (targetTags.empty()) return EmptyListPasses;
        return std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
    }
    void Relay(TriggerSignalT& signal, engine::Collider2D& other) {
        if (Passes(other.tag())) signal.Invoke(&other);
    }
    void Relay(CollisionSignalT& signal, const engine::Collision2D& collision) {
        engine::Collider2D* other = collision.collider();
        if (other && Passes(other->tag())) signal.Invoke(collision);
    }
};
}  // namespace Events::detail

namespace Events {

// Contact signals for every contact when no target tags are set, else for those tags.
class PhysicalEvents : public detail::ContactSignals<TriggerSignal, CollisionSignal, true> {
public:
    // Makes this object a child of the collider's object.
    void SetParent(engine::Collider2D& collider) { transform().SetParent(&collider.transform()); }
};

}  // namespace Events

namespace Extensions::Events {

// Contact signals only for the target tags: with none set it reports nothing.
class PhysicalEvents : public ::Events::detail::ContactSignals<TriggerSignal, CollisionSignal, false> {};

}  // namespace Extensions::Events
