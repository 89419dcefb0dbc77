#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/contact_callbacks.h"
#include "foundation/relayed_signal.h"
#include "foundation/signals.h"

namespace Events::detail {

// Relays the six contact callbacks as signals for the contacts whose other collider passes
// the tag filter; EmptyListPasses says whether an empty tag list lets everything through.
// Delivery calls it only for the callbacks whose signals have listeners.
template <class TriggerSignalT, class CollisionSignalT, bool EmptyListPasses>
class ContactSignals : public engine::Component {
    using Trigger = ::RelayedSignal<TriggerSignalT, ContactSignals>;
    using Collision = ::RelayedSignal<CollisionSignalT, ContactSignals>;

public:
    std::vector<std::string> targetTags;
    Trigger OnTriggerEnterEvent{*this};
    Trigger OnTriggerStayEvent{*this};
    Trigger OnTriggerExitEvent{*this};
    Collision OnCollisionEnterEvent{*this};
    Collision OnCollisionStayEvent{*this};
    Collision OnCollisionExitEvent{*this};

    void Awake() override { HearWhatIsListenedTo(); }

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
    friend Trigger;
    friend Collision;

    // A listener whose object died stays counted until its signal next drops it: the relay
    // is then called for nothing, as any listener's signal would be.
    void HearWhatIsListenedTo() {
        namespace Heard = engine::ContactCallbacks;
        unsigned heard = 0;
        if (OnTriggerEnterEvent.GetListenerCount()) heard |= Heard::TriggerEnter;
        if (OnTriggerStayEvent.GetListenerCount()) heard |= Heard::TriggerStay;
        if (OnTriggerExitEvent.GetListenerCount()) heard |= Heard::TriggerExit;
        if (OnCollisionEnterEvent.GetListenerCount()) heard |= Heard::CollisionEnter;
        if (OnCollisionStayEvent.GetListenerCount()) heard |= Heard::CollisionStay;
        if (OnCollisionExitEvent.GetListenerCount()) heard |= Heard::CollisionExit;
        engine::SetContactCallbacksHeard(*this, heard);
    }
    bool Passes(const std::string& tag) const {
        if (targetTags.empty()) return EmptyListPasses;
        return std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
    }
    void Relay(Trigger& signal, engine::Collider2D& other) {
        if (Passes(other.tag())) signal.Invoke(&other);
    }
    void Relay(Collision& signal, const engine::Collision2D& collision) {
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
