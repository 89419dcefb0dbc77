#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace detail {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// How far ahead of itself a walk over the bodies or colliders asks for a record, and for what
// the record names: the record is asked for first.
constexpr size_t kRecordsAhead = 8;
constexpr size_t kNamedAhead = 4;

// The lines a step's sync reads of a collider (see ColliderState), its parents among them, and
// what it reads next: its transform and the parents it walks up to its body.
void PrefetchRecord(const ColliderState& state) {
    PrefetchRead(&state);
    PrefetchRead(&state.lowerChain);
    PrefetchRead(&state.chain);
}
void PrefetchNamed(const ColliderState& state) {
    state.transform->PrefetchPlacement();
    state.chain.Prefetch(*state.transform);
}
// A body's state, and what a step reads next: its rigid body's fields and its transform.
void PrefetchRecord(const BodyState& state) {
    PrefetchRead(&state);
    PrefetchRead(&state, 64);
}
void PrefetchNamed(const BodyState& state) {
    state.owner->Prefetch();
    state.transform->PrefetchPlacement();
    PrefetchRead(state.body);
}

template <class Record>
Record& RecordOf(Record* entry) {
    return *entry;
}
template <class Record>
Record& RecordOf(const std::pair<int, Record*>& entry) {
    return *entry.second;
}

// Visits a list of records that each live apart, asking for the record some entries ahead and
// for what it names a few entries later, so that they arrive together instead of one after
// another. A visit may lengthen the list: its length is read again each time.
template <class List, class Visit>
void WalkAhead(const List& list, Visit visit) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + kRecordsAhead < list.size()) PrefetchRecord(RecordOf(list[i + kRecordsAhead]));
        if (i + kNamedAhead < list.size()) PrefetchNamed(RecordOf(list[i + kNamedAhead]));
        visit(list[i]);
    }
}

bool SamePose(const b2Body& body, Vector2 position, float degrees) {
    Vector2 current = FromB2(body.GetPosition());
    float tolerance = 1e-5f * std::max(1.0f, std::max(std::fabs(current.x), std::fabs(current.y)));
    return std::fabs(current.x - position.x) <= tolerance && std::fabs(current.y - position.y) <= tolerance &&
           std::fabs(Mathf::DeltaAngle(body.GetAngle() * Mathf::Rad2Deg, degrees)) <= 1e-4f;
}

// The lines from `address` on that an object of `bytes` bytes lies in.
void PrefetchObject(const void* address, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(address);
    for (uintptr_t line = start & ~uintptr_t{63}; line < start + bytes; line += 64) {
        PrefetchRead(reinterpret_cast<const void*>(line));
    }
}

// Asks for what the library's step reads, all of it at once, just before the step. The step
// walks its contacts down one linked list whose links lie in the contacts themselves, so each
// contact not in the caches waits for the one before it; with many bodies, the world's data has
// left the caches since the last step (the game's own passes run in between). Here each body's own
// list of contacts and of fixtures is followed a link at a time, all bodies side by side, so that
// each round asks for a contact and a fixture of every body together. Also asked for: the bodies,
// the fixtures' shapes and broad-phase entries, and the broad-phase tree's node array. Only the
// links are read, each one a round after it was asked for, and nothing is changed.
void PrefetchStep(WorldState& world) {
    const b2BroadPhase& broadPhase = world.world.GetContactManager().m_broadPhase;
    if (const int32 proxies = broadPhase.GetProxyCount(); proxies > 0) {
        // Proxy 0's node starts the array; a tree of n leaves uses 2n - 1 nodes, mostly the first.
        PrefetchObject(&broadPhase.GetFatAABB(0), 2 * static_cast<size_t>(proxies) * sizeof(b2TreeNode));
    }
    std::vector<b2ContactEdge*>& contacts = world.aheadContacts;
    std::vector<b2Fixture*>& fixtures = world.aheadFixtures;
    contacts.clear();
    fixtures.clear();
    for (const BodyState* state : world.bodies) PrefetchObject(state->body, sizeof(b2Body));
    for (const BodyState* state : world.bodies) {
        b2Body& body = *state->body;
        if (b2ContactEdge* edge = body.GetContactList()) {
            PrefetchRead(edge);
            contacts.push_back(edge);
        }
        // A disabled body's fixtures have no broad-phase entries.
        if (b2Fixture* fixture = body.GetFixtureList(); fixture && body.IsEnabled()) {
            PrefetchRead(fixture);
            fixtures.push_back(fixture);
        }
    }
    while (!contacts.empty() || !fixtures.empty()) {
        size_t kept = 0;
        for (b2ContactEdge* edge : contacts) {
            PrefetchObject(edge->contact, sizeof(b2Contact));
            if (b2ContactEdge* next = edge->next) {
                PrefetchRead(next);
                contacts[kept++] = next;
            }
        }
        contacts.resize(kept);
        kept = 0;
        for (b2Fixture* fixture : fixtures) {
            // As long as the largest shape: its kind is in the shape, which has not arrived yet.
            PrefetchObject(fixture->GetShape(), sizeof(b2PolygonShape));
            PrefetchRead(&fixture->GetAABB(0));
            if (b2Fixture* next = fixture->GetNext()) {
                PrefetchRead(next);
                fixtures[kept++] = next;
            }
        }
        fixtures.resize(kept);
    }
}

}  // namespace

void SyncBodyPose(BodyState& state) {
    Transform& t = *state.transform;
    uint64_t version = t.worldVersion();
    if (version == state.seenVersion) return;
    state.seenVersion = version;
    // Written since a Turn: the transform's pose, turn included, is what the body takes.
    state.pendingTurn = 0.0f;
    Vector2 position = t.position();
    float degrees = t.rotation();
    if (!IsSane(position) || !IsSane(degrees)) {
        if (!state.loggedBadPose) {
            Log::ErrorFormat(
                "Rigidbody2D on '{0}': its transform is not at a finite pose; the body stays where it was.",
                state.owner->gameObject().name);
        }
        state.loggedBadPose = true;
        return;
    }
    state.loggedBadPose = false;
    b2Body& body = *state.body;
    if (SamePose(body, position, degrees)) return;
    float angle =
        body.GetAngle() + Mathf::DeltaAngle(body.GetAngle() * Mathf::Rad2Deg, degrees) * Mathf::Deg2Rad;
    body.SetTransform(ToB2(position), angle);
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
}

namespace {

// Bodies under other bodies are written after them, so they keep their own world pose.
void OrderForWriteBack(WorldState& world, std::vector<std::pair<int, BodyState*>>& order) {
    order.clear();
    const auto& bodyTransforms = world.bodyTransforms;
    bool nested = false;
    WalkAhead(world.bodies, [&](BodyState* b) {
        if (b->body->GetType() == b2_staticBody) return;
        int depth = 0;
        if (bodyTransforms.size() > 1) {
            for (const Transform* p = b->transform->parent(); p; p = p->parent()) {
                if (bodyTransforms.count(p)) ++depth;
            }
        }
        nested = nested || depth > 0;
        order.emplace_back(depth, b);
    });
    if (nested) {
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    }
}

void WriteBack(WorldState& world) {
    auto& order = world.writeOrder;
    OrderForWriteBack(world, order);
    bool anyWritten = false;
    WalkAhead(order, [&](const std::pair<int, BodyState*>& entry) {
        const auto [depth, state] = entry;
        b2Body& body = *state->body;
        Transform& t = *state->transform;
        Vector2 position = FromB2(body.GetPosition());
        float degrees = body.GetAngle() * Mathf::Rad2Deg;
        bool moved = t.worldVersion() != state->seenVersion || !SamePose(body, t.position(), t.rotation());
        if (!moved && !(depth > 0 && anyWritten)) return;
        t.SetPosition({position.x, position.y, t.position().z});
        t.SetRotation(degrees);
        anyWritten = true;
    });
    for (auto& [depth, state] : order) state->seenVersion = state->transform->worldVersion();
}

void SyncAll(WorldState& world) {
    world.collidersDirty = false;
    WalkAhead(world.bodies, [](BodyState* body) { SyncBodyPose(*body); });
    WalkAhead(world.colliders, [&](ColliderState* state) { SyncCollider(world, *state); });
    for (BodyState* body : world.bodies) {
        if (body->massDirty) ApplyMass(*body);
        if (body->shapesMoved) {
            // Rewritten shapes need their broad-phase boxes refreshed.
            body->body->SetTransform(body->body->GetPosition(), body->body->GetAngle());
            if (body->body->GetType() != b2_staticBody) body->body->SetAwake(true);
            body->shapesMoved = false;
        }
    }
    for (size_t i = 0; i < world.joints.size(); ++i) SyncJoint(world, *world.joints[i]);
}

Color ShapeColor(const b2Body& body, const b2Fixture& fixture) {
    if (fixture.IsSensor()) return {0.9f, 0.9f, 0.3f, 1.0f};
    if (!body.IsEnabled()) return {0.5f, 0.5f, 0.3f, 1.0f};
    switch (body.GetType()) {
        case b2_staticBody:
            return {0.5f, 0.9f, 0.5f, 1.0f};
        case b2_kinematicBody:
            return {0.5f, 0.5f, 0.9f, 1.0f};
        default:
            return body.IsAwake() ? Color{0.9f, 0.7f, 0.7f, 1.0f} : Color{0.6f, 0.6f, 0.6f, 1.0f};
    }
}

void AddShapeLines(const b2Body& body, const b2Fixture& fixture, std::vector<DebugShape>& out) {
    const b2Transform& xf = body.GetTransform();
    const Color color = ShapeColor(body, fixture);
    const b2Shape* shape = fixture.GetShape();
    auto segment = [&](b2Vec2 a, b2Vec2 b) {
        out.push_back({DebugShape::Kind::Segment, FromB2(b2Mul(xf, a)), FromB2(b2Mul(xf, b)), 0.0f, color});
    };
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            Vector2 center = FromB2(b2Mul(xf, circle->m_p));
            out.push_back({DebugShape::Kind::Circle, center, center, circle->m_radius, color});
            segment(circle->m_p, circle->m_p + circle->m_radius * b2Vec2(1.0f, 0.0f));
            break;
        }
        case b2Shape::e_polygon: {
            auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < polygon->m_count; ++i) {
                segment(polygon->m_vertices[i], polygon->m_vertices[(i + 1) % polygon->m_count]);
            }
            break;
        }
        case b2Shape::e_edge: {
            auto* edge = static_cast<const b2EdgeShape*>(shape);
            segment(edge->m_vertex1, edge->m_vertex2);
            break;
        }
        default:
            break;
    }
}

}  // namespace

WorldState::WorldState() : world(b2Vec2(0.0f, 0.0f)) {
    std::fill(std::begin(gate.layerMasks), std::end(gate.layerMasks), 0xFFFFFFFFu);
    world.SetContactListener(&contacts);
    world.SetContactFilter(&gate);
    world.SetDestructionListener(&goodbyes);
}

WorldState::~WorldState() {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
    world.SetDestructionListener(nullptr);
}

WorldState& World() {
    return PhysicsAccess::State(Runtime::Current().GetSystem<PhysicsWorld>());
}

WorldState* FindWorld() {
    Runtime* runtime = Runtime::TryCurrent();
    PhysicsWorld* world = runtime ? runtime->FindSystem<PhysicsWorld>() : nullptr;
    return world ? &PhysicsAccess::State(*world) : nullptr;
}

b2Body* AnchorBody(WorldState& world) {
    if (!world.anchorBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        world.anchorBody = world.world.CreateBody(&def);
    }
    return world.anchorBody;
}

void LogRefused(std::string_view type, std::string_view call, const Object& owner, std::string_view why) {
    const auto* component = dynamic_cast<const Component*>(&owner);
    const std::string& name = component ? component->gameObject().name : owner.name;
    Log::ErrorFormat("{0} on '{1}': {2} refused ({3}).", type, name, call, why);
}

uint64_t PairKey(int idA, int idB) {
    auto lo = static_cast<uint32_t>(std::min(idA, idB));
    auto hi = static_cast<uint32_t>(std::max(idA, idB));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

ColliderState* StateOf(const b2Fixture* fixture) {
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

BodyState* StateOf(const b2Body* body) {
    return reinterpret_cast<BodyState*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

Rigidbody2D* OwnerOf(const b2Body* body) {
    BodyState* state = StateOf(body);
    return state ? state->owner : nullptr;
}

}  // namespace detail

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SyncTransforms() {
    detail::WorldState& world = *state_;
    if (world.busy) return;
    world.busy = true;
    detail::SyncAll(world);
    world.busy = false;
    detail::FlushEvents(world);
}

void PhysicsWorld::OnFixedStep(float dt) {
    detail::WorldState& world = *state_;
    if (world.busy || !(dt > 0.0f)) return;
    world.busy = true;
    world.contacts.holdRebuildExits = true;
    detail::SyncAll(world);
    world.contacts.holdRebuildExits = false;
    detail::WalkAhead(world.bodies,
                      [dt](detail::BodyState* body) { detail::PhysicsAccess::BeginMoves(*body->owner, dt); });
    world.contacts.step = ++world.steps;
    detail::PrefetchStep(world);
    world.world.Step(dt, detail::kVelocityIterations, detail::kPositionIterations);
    world.contacts.ReleaseHeldExits();
    detail::WalkAhead(world.bodies,
                      [](detail::BodyState* body) { detail::PhysicsAccess::EndMoves(*body->owner); });
    detail::WriteBack(world);
    world.busy = false;
    world.contacts.staysDue = true;
    detail::DeliverEvents(world);
}

void PhysicsWorld::CollectDebugDraw(std::vector<DebugShape>& out) const {
    const b2World& world = state_->world;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            detail::AddShapeLines(*body, *fixture, out);
        }
    }
    const Color jointColor{0.5f, 0.8f, 0.8f, 1.0f};
    for (const b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
        Vector2 a = detail::FromB2(joint->GetAnchorA());
        Vector2 b = detail::FromB2(joint->GetAnchorB());
        out.push_back({DebugShape::Kind::Segment, a, b, 0.0f, jointColor});
    }
}

uint64_t PhysicsWorld::fixtureCreations() const {
    return state_->fixtureCreations;
}

size_t PhysicsWorld::fixtureCount() const {
    size_t count = 0;
    for (const b2Body* body = state_->world.GetBodyList(); body; body = body->GetNext()) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    }
    return count;
}

size_t PhysicsWorld::bodyCount() const {
    return state_->bodies.size();
}

size_t PhysicsWorld::jointCount() const {
    return static_cast<size_t>(state_->world.GetJointCount());
}

uint64_t PhysicsWorld::stepCount() const {
    return state_->steps;
}

size_t PhysicsWorld::ignoredPairCount() const {
    return state_->gate.ignoredPairs.size();
}

}  // namespace engine
