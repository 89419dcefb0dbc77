#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::detail {

namespace {

// Counts the changes to what some component hears, for a running stay pass to notice one.
uint64_t hearingChanges = 0;

// Changes whenever a component that hears contacts comes or goes, or what one hears changes:
// a side's listeners worked out at the same count are still its listeners.
uint64_t HearingNow() {
    return 1 + contactComponentChanges + hearingChanges;  // never 0: what an attach leaves
}

enum class Phase { Enter, Stay, Exit };

// The callback a contact of this kind and phase calls (detail::CallbackBit).
unsigned CallbackOf(Phase phase, bool trigger) {
    switch (phase) {
        case Phase::Enter:
            return trigger ? TriggerEnterBit : CollisionEnterBit;
        case Phase::Stay:
            return trigger ? TriggerStayBit : CollisionStayBit;
        case Phase::Exit:
            break;
    }
    return trigger ? TriggerExitBit : CollisionExitBit;
}

// The contact callbacks the side's objects hear, worked out again only when some contact
// listener came or went anywhere, some component's hearing changed or the side was attached.
unsigned SideListens(ColliderState& collider) {
    const uint64_t now = HearingNow();
    if (collider.listensAt == now) return collider.listens;
    collider.listensAt = now;
    collider.listens = ContactListeners(*collider.object, collider.listeners);
    if (BodyState* body = collider.heardBody)
        collider.listens |= ContactListeners(*body->object, body->listeners);
    return collider.listens;
}

// Whether anyone would hear of the pair; a pair nobody listens to costs nothing more.
bool AnyoneListens(const Ref<Collider2D>& a, const Ref<Collider2D>& b, unsigned callback) {
    Collider2D* ca = a.Get();
    Collider2D* cb = b.Get();
    return ca && cb &&
           ((SideListens(PhysicsAccess::State(*ca)) | SideListens(PhysicsAccess::State(*cb))) & callback);
}

Vector2 PointVelocity(const b2Body* body, b2Vec2 point) {
    return FromB2(body->GetLinearVelocityFromWorldPoint(point));
}

// a's velocity minus b's where they touch (between the bodies' centres without contact points).
Vector2 VelocityBetween(const b2Fixture* a, const b2Fixture* b, const std::vector<ContactPoint2D>& points) {
    b2Vec2 at = points.empty() ? 0.5f * (a->GetBody()->GetWorldCenter() + b->GetBody()->GetWorldCenter())
                               : ToB2(points.front().point);
    return PointVelocity(a->GetBody(), at) - PointVelocity(b->GetBody(), at);
}

// The contact's fixtures in pair order (a has the lower instance id).
bool Ordered(b2Contact* contact, b2Fixture*& a, b2Fixture*& b, ColliderState*& sa, ColliderState*& sb) {
    a = contact->GetFixtureA();
    b = contact->GetFixtureB();
    sa = StateOf(a);
    sb = StateOf(b);
    if (!sa || !sb) return false;
    if (sa->id > sb->id) {
        std::swap(a, b);
        std::swap(sa, sb);
        return true;
    }
    return false;
}

// The event's parties are the pair's; its kind, points and velocity are the caller's to fill.
void Describe(ContactEvent& event, const ContactPair& pair) {
    event.trigger = pair.trigger;
    event.a = pair.a;
    event.b = pair.b;
    event.bodyA = pair.bodyA;
    event.bodyB = pair.bodyB;
}

void ContactPoints(b2Contact* contact, bool flipped, std::vector<ContactPoint2D>& out) {
    WorldManifoldPoints(contact, out);
    if (!flipped) return;
    for (ContactPoint2D& p : out) p.normal = -p.normal;
}

void CallOne(Component& c, Phase phase, bool trigger, Collider2D& other, const Collision2D& record) {
    if (trigger) {
        switch (phase) {
            case Phase::Enter:
                c.OnTriggerEnter2D(other);
                break;
            case Phase::Stay:
                c.OnTriggerStay2D(other);
                break;
            case Phase::Exit:
                c.OnTriggerExit2D(other);
                break;
        }
        return;
    }
    switch (phase) {
        case Phase::Enter:
            c.OnCollisionEnter2D(record);
            break;
        case Phase::Stay:
            c.OnCollisionStay2D(record);
            break;
        case Phase::Exit:
            c.OnCollisionExit2D(record);
            break;
    }
}

void CallObject(GameObject& object, const ListenerCache& listeners, Phase phase, bool trigger,
                const Ref<Collider2D>& other, const Collision2D& record) {
    // Only the components whose class overrides the callback are called: the others do nothing,
    // and while the components are the ones `listeners` knows, they are not even looked at.
    const unsigned callback = CallbackOf(phase, trigger);
    // Components added by a callback wait for the next contact; what is being destroyed hears nothing.
    const size_t count = object.components().size();
    for (size_t i = 0; i < count && i < object.components().size(); ++i) {
        Collider2D* otherCollider = other.Get();
        if (!otherCollider || object.IsDestroying()) return;
        if (i < ListenerCache::kIndexed && !((listeners.hearing >> i) & 1u) && listeners.Holds(object))
            continue;
        Component* c = object.components()[i].get();
        if ((PhysicsAccess::Callbacks(*c) & callback) && c->isActiveAndEnabled() && !c->IsDestroying())
            CallOne(*c, phase, trigger, *otherCollider, record);
    }
}

// Whether a component of the object overrides the callback; the cache is the side's own, so
// the object's components are read only when they changed.
bool Hears(const GameObject& object, ListenerCache& cache, unsigned callback) {
    return (ContactListeners(object, cache) & callback) != 0;
}

// One side hears of a contact: its collider's object, then its body's object when that differs.
// An object none of whose components override the callback is not visited.
void Tell(Phase phase, bool trigger, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
          const Ref<Rigidbody2D>& selfBody, const Ref<Rigidbody2D>& otherBody,
          std::vector<ContactPoint2D> points, Vector2 relativeVelocity) {
    Collider2D* own = self.Get();
    if (!own || !other.Get()) return;
    const unsigned callback = CallbackOf(phase, trigger);
    GameObject& ownGameObject = own->gameObject();
    Rigidbody2D* body = selfBody.Get();
    const bool bodyElsewhere = body && &body->gameObject() != &ownGameObject;
    const bool ownHears = Hears(ownGameObject, PhysicsAccess::State(*own).listeners, callback);
    if (!ownHears &&
        !(bodyElsewhere && Hears(body->gameObject(), PhysicsAccess::State(*body).listeners, callback)))
        return;
    Collision2D record;
    if (!trigger) record = Collision2D(other, self, otherBody, selfBody, std::move(points), relativeVelocity);
    Ref<GameObject> ownObject(&ownGameObject);
    Ref<GameObject> bodyObject(selfBody ? &selfBody->gameObject() : nullptr);
    if (ownHears) CallObject(*ownObject, PhysicsAccess::State(*own).listeners, phase, trigger, other, record);
    if (!bodyObject || bodyObject.Get() == ownObject.Get() || !self.Get()) return;
    // Asked again: the first object's callbacks may have given the body's object a listener,
    // or taken its body away (then its components are looked at afresh).
    ListenerCache fresh;
    Rigidbody2D* bodyNow = selfBody.Get();
    ListenerCache& listeners = bodyNow ? PhysicsAccess::State(*bodyNow).listeners : fresh;
    if (Hears(*bodyObject, listeners, callback))
        CallObject(*bodyObject, listeners, phase, trigger, other, record);
}

void Dispatch(Phase phase, const ContactEvent& event) {
    if (!AnyoneListens(event.a, event.b, CallbackOf(phase, event.trigger))) return;
    std::vector<ContactPoint2D> forA = event.points;
    for (ContactPoint2D& p : forA) p.normal = -p.normal;
    Tell(phase, event.trigger, event.a, event.b, event.bodyA, event.bodyB, std::move(forA), event.velocityAB);
    Tell(phase, event.trigger, event.b, event.a, event.bodyB, event.bodyA, event.points, -event.velocityAB);
}

bool StayHeard(const ContactPair& pair) {
    return (SideListens(*pair.stateA) | SideListens(*pair.stateB)) & CallbackOf(Phase::Stay, pair.trigger);
}

// The stay of a touching pair: its parties, and for a collision its points and velocity now.
void DescribeStay(WorldState& world, const ContactPair& pair, ContactEvent& event) {
    Describe(event, pair);
    event.points.clear();
    event.velocityAB = {};
    if (pair.trigger || pair.contacts.empty()) return;
    b2Fixture *fa, *fb;
    ColliderState *sa, *sb;
    for (b2Contact* contact : pair.contacts) {
        bool flipped = Ordered(contact, fa, fb, sa, sb);
        ContactPoints(contact, flipped, world.scratchPoints);
        event.points.insert(event.points.end(), world.scratchPoints.begin(), world.scratchPoints.end());
    }
    Ordered(pair.contacts.front(), fa, fb, sa, sb);
    event.velocityAB = VelocityBetween(fa, fb, event.points);
}

// Touching pairs that began before this step hear that they still touch, in key order. Who
// hears is judged as the pass begins; when a callback changes the contact callbacks some
// component hears, the pairs after the current one that nobody heard are judged again.
void DeliverStays(WorldState& world) {
    ContactBook& book = world.contacts;
    std::vector<uint64_t>& keys = world.stayKeys;
    std::vector<uint64_t>& unheard = world.unheardStayKeys;
    keys.clear();
    unheard.clear();
    for (const auto& [key, pair] : book.pairs) {
        if (pair.touching <= 0 || pair.enteredStep >= book.step) continue;
        (StayHeard(pair) ? keys : unheard).push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    uint64_t changes = hearingChanges;
    ContactEvent event;
    for (size_t i = 0; i < keys.size(); ++i) {
        const uint64_t key = keys[i];
        auto it = book.pairs.find(key);
        if (it != book.pairs.end()) {  // else ended by an earlier callback
            DescribeStay(world, it->second, event);
            Dispatch(Phase::Stay, event);
        }
        if (changes == hearingChanges) continue;
        changes = hearingChanges;
        std::erase_if(unheard, [&](uint64_t later) {
            if (later < key) return false;
            auto found = book.pairs.find(later);
            // One gone now may be back by its turn, which then decides, as for every pair.
            if (found != book.pairs.end() && !StayHeard(found->second)) return false;
            keys.push_back(later);
            return true;
        });
        std::sort(keys.begin() + static_cast<std::ptrdiff_t>(i) + 1, keys.end());
    }
}

}  // namespace

unsigned ContactListeners(const GameObject& object, ListenerCache& cache) {
    if (cache.Holds(object)) return cache.callbacks;
    const auto& components = object.components();
    cache.stamp = object.componentsStamp();
    cache.callbacks = 0;
    cache.hearing = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        const unsigned callbacks = PhysicsAccess::Callbacks(*components[i]) & ContactCallbackBits;
        cache.callbacks |= callbacks;
        if (callbacks && i < ListenerCache::kIndexed) cache.hearing |= uint64_t{1} << i;
    }
    return cache.callbacks;
}

void ForgetContactListeners(const GameObject& object) {
    ++hearingChanges;
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get()))
            PhysicsAccess::State(*collider).listeners = {};
        else if (auto* body = dynamic_cast<Rigidbody2D*>(component.get()))
            PhysicsAccess::State(*body).listeners = {};
    }
}

void WorldManifoldPoints(b2Contact* contact, std::vector<ContactPoint2D>& out) {
    out.clear();
    const int count = contact->GetManifold()->pointCount;
    if (count == 0) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    for (int i = 0; i < count; ++i) {
        out.push_back({FromB2(manifold.points[i]), FromB2(manifold.normal), manifold.separations[i]});
    }
}

void ContactBook::BeginContact(b2Contact* contact) {
    b2Fixture *fa, *fb;
    ColliderState *sa, *sb;
    bool flipped = Ordered(contact, fa, fb, sa, sb);
    if (!sa || !sb) return;
    auto [it, inserted] = pairs.try_emplace(PairKey(sa->id, sb->id));
    ContactPair& pair = it->second;
    if (inserted) {
        pair.a = sa->self;
        pair.b = sb->self;
        pair.stateA = sa;
        pair.stateB = sb;
        pair.trigger = fa->IsSensor() || fb->IsSensor();
        pair.bodyA = Ref<Rigidbody2D>(OwnerOf(fa->GetBody()));
        pair.bodyB = Ref<Rigidbody2D>(OwnerOf(fb->GetBody()));
    }
    pair.contacts.push_back(contact);
    if (++pair.touching != 1) return;
    if (pair.exitHeld) {
        pair.exitHeld = false;  // the rebuilt shapes touch again: one contact goes on
        return;
    }
    pair.enteredStep = step;
    ContactEvent event;
    event.kind = ContactEvent::Kind::Enter;
    Describe(event, pair);
    // Taken now, before the solver resolves the impact.
    if (!pair.trigger) ContactPoints(contact, flipped, event.points);
    event.velocityAB = VelocityBetween(fa, fb, event.points);
    queue.push_back(std::move(event));
}

void ContactBook::EndContact(b2Contact* contact) {
    b2Fixture *fa, *fb;
    ColliderState *sa, *sb;
    Ordered(contact, fa, fb, sa, sb);
    if (!sa || !sb) return;
    const uint64_t key = PairKey(sa->id, sb->id);
    auto it = pairs.find(key);
    if (it == pairs.end()) return;
    ContactPair& pair = it->second;
    std::erase(pair.contacts, contact);
    if (--pair.touching > 0) return;
    ContactEvent event;
    event.kind = ContactEvent::Kind::Exit;
    Describe(event, pair);
    event.velocityAB = VelocityBetween(fa, fb, event.points);
    if (rebuilding && holdRebuildExits) {
        pair.exitHeld = true;
        heldExits.emplace_back(key, std::move(event));
        return;
    }
    queue.push_back(std::move(event));
    pairs.erase(it);
}

void ContactBook::ReleaseHeldExits() {
    for (auto& [key, event] : heldExits) {
        auto it = pairs.find(key);
        if (it == pairs.end() || !it->second.exitHeld) continue;
        queue.push_back(std::move(event));
        pairs.erase(it);
    }
    heldExits.clear();
}

bool ContactGate::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderState* a = StateOf(fa);
    ColliderState* b = StateOf(fb);
    if (!a || !b) return true;
    int la = a->object->layer;
    int lb = b->object->layer;
    if (ValidLayer(la) && ValidLayer(lb) && !(layerMasks[la] & (1u << lb))) return false;
    return ignoredPairs.empty() || !ignoredPairs.count(PairKey(a->id, b->id));
}

void Goodbyes::SayGoodbye(b2Joint* joint) {
    if (auto* state = reinterpret_cast<JointState*>(joint->GetUserData().pointer)) {
        state->joint = nullptr;
        state->dirty = true;
    }
}

void Goodbyes::SayGoodbye(b2Fixture* fixture) {
    ColliderState* state = StateOf(fixture);
    if (!state) return;
    auto it = std::find(state->fixtures.begin(), state->fixtures.end(), fixture);
    if (it == state->fixtures.end()) return;
    auto index = it - state->fixtures.begin();
    state->fixtures.erase(it);
    if (static_cast<size_t>(index) < state->shapes.size()) state->shapes.erase(state->shapes.begin() + index);
    state->pendingAttach = true;
}

void DeliverEvents(WorldState& world) {
    if (world.delivering) return;  // the running delivery picks up what was queued
    world.delivering = true;
    ContactBook& book = world.contacts;
    for (;;) {
        for (size_t i = 0; i < book.queue.size(); ++i) {
            ContactEvent event = std::move(book.queue[i]);
            Dispatch(event.kind == ContactEvent::Kind::Enter ? Phase::Enter : Phase::Exit, event);
        }
        book.queue.clear();
        if (!book.staysDue) break;
        book.staysDue = false;
        DeliverStays(world);
        if (book.queue.empty()) break;
    }
    world.delivering = false;
}

void FlushEvents(WorldState& world) {
    if (world.busy || world.contacts.queue.empty()) return;
    DeliverEvents(world);
}

}  // namespace engine::detail
