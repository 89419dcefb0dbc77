/*
 * Answers ray, point and circle queries against the Box2D world and edits the rules that decide
 * which colliders may touch. Each query checks its arguments, syncs the world through SyncedWorld,
 * then hands Box2D a collector whose callback filters fixtures by layer and gathers results. The
 * public query methods are thin wrappers that pick between one result and the full list. The rule
 * setters change the ignored pairs or layer masks in the world's gate, the contact filter Box2D
 * consults, and then refilter the colliders concerned so that existing contacts are judged again.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

// The sync runs before the state is handed out, so a query sees transforms written since the last
// step. While the world is already syncing or stepping, SyncTransforms returns at once and the
// query works on the poses as they stand.
detail::WorldState& SyncedWorld() {
    PhysicsWorld& world = Runtime::Current().GetSystem<PhysicsWorld>();
    world.SyncTransforms();
    return detail::PhysicsAccess::State(world);
}

bool InMask(const detail::ColliderState& state, int layerMask) {
    int layer = state.owner->gameObject().layer;
    // A layer outside 0 to 31 has no bit and cannot be used as a shift count, so such an object
    // matches only the full mask.
    if (!detail::ValidLayer(layer)) return layerMask == Physics2D::AllLayers;
    // The shift is done unsigned so that bit 31 does not drag the sign along. With mask 5 (bits 0
    // and 2), layer 2 gives 5 >> 2 = 1 and passes; layer 1 gives 2, whose low bit is 0, and fails.
    return (static_cast<uint32_t>(layerMask) >> static_cast<uint32_t>(layer)) & 1u;
}

// Gathers ray hits as Box2D reports them, which is in no order of distance. The value
// ReportFixture returns steers the cast: -1 skips the fixture, a fraction cuts the ray there, and
// 1 carries on at full length.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(int layerMask, bool nearestOnly, float length)
        : layerMask_(layerMask), nearestOnly_(nearestOnly), length_(length) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        detail::ColliderState* state = detail::StateOf(fixture);
        if (!state || !InMask(*state, layerMask_)) return -1.0f;
        RaycastHit2D hit;
        hit.collider = state->self;
        // OwnerOf gives null for a body that carries no BodyState, so a hit can have a collider
        // and no rigidbody.
        hit.rigidbody = Ref<Rigidbody2D>(detail::OwnerOf(fixture->GetBody()));
        hit.point = detail::FromB2(point);
        hit.normal = detail::FromB2(normal);
        hit.fraction = fraction;
        hit.distance = fraction * length_;
        if (nearestOnly_) {
            // Returning the fraction shortens the ray to this hit, so a later report cannot lie
            // farther away. Replacing the single entry each time therefore leaves the nearest hit.
            hits.assign(1, hit);
            return fraction;
        }
        hits.push_back(hit);
        return 1.0f;
    }

    std::vector<RaycastHit2D> hits;

private:
    int layerMask_;
    bool nearestOnly_;
    float length_;
};

// Gathers the colliders an area query meets. Box2D goes on while ReportFixture returns true and
// stops on false, so with firstOnly the result is whichever match the tree reaches first, not the
// closest.
class AreaCollector : public b2QueryCallback {
public:
    template <class Test>
    AreaCollector(int layerMask, bool firstOnly, Test test)
        : layerMask_(layerMask), firstOnly_(firstOnly), test_(test) {}

    bool ReportFixture(b2Fixture* fixture) override {
        detail::ColliderState* state = detail::StateOf(fixture);
        if (!state || !InMask(*state, layerMask_) || !test_(fixture)) return true;
        // A collider may own several fixtures and is reported for each of them; it is listed once.
        if (std::find(found.begin(), found.end(), state->owner) == found.end()) found.push_back(state->owner);
        return !firstOnly_;
    }

    std::vector<Collider2D*> found;

private:
    int layerMask_;
    bool firstOnly_;
    // The exact shape test. QueryAABB matches only the enlarged broad-phase boxes, so a reported
    // fixture may still miss the area.
    std::function<bool(b2Fixture*)> test_;
};

std::vector<RaycastHit2D> CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                  bool nearestOnly) {
    // Distance is not put through IsSane because infinity is its default and is cut down below;
    // only NaN and negative values are refused.
    if (!detail::IsSane(origin) || !detail::IsSane(direction) || std::isnan(distance) || distance < 0.0f) {
        Log::Error("Physics2D.Raycast refused: the origin, direction and distance must be finite numbers.");
        return {};
    }
    float length = std::min(distance, Physics2D::MaxRayDistance);
    // Only the heading of the direction counts: direction (3, 4) with distance 10 becomes (0.6,
    // 0.8) and an end point (6, 8) away from the origin.
    Vector2 unit = direction.normalized();
    if (unit == Vector2::zero()) {
        Log::Error("Physics2D.Raycast refused: the direction has no length.");
        return {};
    }
    b2Vec2 from = detail::ToB2(origin);
    b2Vec2 to = detail::ToB2(origin + unit * length);
    // Far from the origin a short ray can round to nothing; the library insists on a length.
    if (length <= 0.0f || !((to - from).LengthSquared() > 0.0f)) return {};
    detail::WorldState& world = SyncedWorld();
    RayCollector collector(layerMask, nearestOnly, length);
    world.world.RayCast(&collector, from, to);
    std::vector<RaycastHit2D>& hits = collector.hits;
    // The single-entry merge below keeps the first hit it sees of each collider, so it relies on
    // this order to keep the nearest one.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // A compound collider is hit once, where the ray first meets it.
    std::vector<RaycastHit2D> unique;
    for (const RaycastHit2D& hit : hits) {
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [&](const RaycastHit2D& u) { return u.collider == hit.collider; });
        if (!seen) unique.push_back(hit);
    }
    return unique;
}

std::vector<Collider2D*> PointQuery(Vector2 point, int layerMask, bool firstOnly) {
    if (!detail::IsSane(point)) {
        Log::Error("Physics2D.OverlapPoint refused: the point must be finite numbers.");
        return {};
    }
    detail::WorldState& world = SyncedWorld();
    b2Vec2 p = detail::ToB2(point);
    AreaCollector collector(layerMask, firstOnly, [p](b2Fixture* f) { return f->TestPoint(p); });
    b2AABB box;
    // The box only picks candidates, and TestPoint decides; the small margin does not widen what
    // counts as a hit.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world.world.QueryAABB(&collector, box);
    return collector.found;
}

std::vector<Collider2D*> CircleQuery(Vector2 center, float radius, int layerMask, bool firstOnly) {
    if (!detail::IsSane(center) || !detail::IsSane(radius) || radius < 0.0f) {
        Log::Error(
            "Physics2D.OverlapCircle refused: the centre and radius must be finite numbers, the radius not "
            "negative.");
        return {};
    }
    detail::WorldState& world = SyncedWorld();
    b2CircleShape circle;
    // A zero radius is accepted and acts as a tiny circle, close to a point test.
    circle.m_radius = std::max(radius, 1e-4f);
    b2Transform at(detail::ToB2(center), b2Rot(0.0f));
    // The captured circle and transform are locals of this function, so the collector must not
    // outlive it.
    AreaCollector collector(layerMask, firstOnly, [&](b2Fixture* f) {
        // A shape can consist of several children, and overlapping one of them is enough.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform()))
                return true;
        }
        return false;
    });
    b2AABB box;
    box.lowerBound = at.p - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = at.p + b2Vec2(circle.m_radius, circle.m_radius);
    world.world.QueryAABB(&collector, box);
    return collector.found;
}

// Box2D flags the fixtures' contacts for a new filter check and touches their broad-phase entries,
// so pairs that were barred before can form at the next step.
void Refilter(detail::ColliderState& state) {
    for (b2Fixture* fixture : state.fixtures) fixture->Refilter();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = CastRay(origin, direction, distance, layerMask, true);
    // No hit and a refused call look the same to the caller: a default hit, which converts to
    // false.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return CastRay(origin, direction, distance, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto found = PointQuery(point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return PointQuery(point, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto found = CircleQuery(center, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return CircleQuery(center, radius, layerMask, false);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    detail::WorldState& world = detail::World();
    // The key does not depend on argument order: ids 7 and 3 give 3 in the high half and 7 in the
    // low half either way round.
    uint64_t key = detail::PairKey(a.GetInstanceID(), b.GetInstanceID());
    if (ignore) {
        // The insert succeeds only for a new pair, so repeated calls do not add duplicate
        // partners. The set and both ignoredWith lists must change together.
        if (world.gate.ignoredPairs.insert(key).second) {
            detail::PhysicsAccess::State(a).ignoredWith.push_back(detail::PhysicsAccess::State(b).self);
            detail::PhysicsAccess::State(b).ignoredWith.push_back(detail::PhysicsAccess::State(a).self);
        }
    } else if (world.gate.ignoredPairs.erase(key) > 0) {
        std::erase(detail::PhysicsAccess::State(a).ignoredWith, detail::PhysicsAccess::State(b).self);
        std::erase(detail::PhysicsAccess::State(b).ignoredWith, detail::PhysicsAccess::State(a).self);
    }
    // Contacts of the pair are filtered again at the next step; a touching one ends there.
    Refilter(detail::PhysicsAccess::State(a));
    Refilter(detail::PhysicsAccess::State(b));
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    detail::WorldState& world = detail::World();
    return world.gate.ignoredPairs.count(detail::PairKey(a.GetInstanceID(), b.GetInstanceID())) > 0;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!detail::ValidLayer(layer1) || !detail::ValidLayer(layer2)) {
        Log::ErrorFormat("Physics2D.IgnoreLayerCollision refused: layers {0} and {1} must lie in 0 to {2}.",
                         layer1, layer2, LayerCount - 1);
        return;
    }
    detail::WorldState& world = detail::World();
    uint32_t* masks = world.gate.layerMasks;
    if (ignore) {
        // Both rows change to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5. Equal layers clear the one diagonal bit.
        masks[layer1] &= ~(1u << layer2);
        masks[layer2] &= ~(1u << layer1);
    } else {
        masks[layer1] |= 1u << layer2;
        masks[layer2] |= 1u << layer1;
    }
    for (detail::ColliderState* state : world.colliders) Refilter(*state);
}

void Physics2D::SetLayerCollisionMask(int layer, int layerMask) {
    if (!detail::ValidLayer(layer)) {
        Log::ErrorFormat("Physics2D.SetLayerCollisionMask refused: layer {0} must lie in 0 to {1}.", layer,
                         LayerCount - 1);
        return;
    }
    detail::WorldState& world = detail::World();
    uint32_t* masks = world.gate.layerMasks;
    const uint32_t row = static_cast<uint32_t>(layerMask);
    bool changed = false;
    // Writes the layer's column: bit `other` of the new row is copied to bit `layer` of row
    // `other`. For layer 2 and mask 1, row 0 gains bit 2 and the other rows lose it.
    for (int other = 0; other < LayerCount; ++other) {
        const uint32_t bit = 1u << other;
        const uint32_t column = 1u << layer;
        const uint32_t before = masks[other];
        masks[other] = (row & bit) ? (before | column) : (before & ~column);
        changed |= masks[other] != before;
    }
    // The loop has touched only the diagonal bit of this row, so the rest of it is compared here
    // before being overwritten.
    changed |= masks[layer] != row;
    masks[layer] = row;
    if (!changed) return;
    for (detail::ColliderState* state : world.colliders) Refilter(*state);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (!detail::ValidLayer(layer)) return 0;
    // A row with all bits set comes back as -1, which equals AllLayers.
    return static_cast<int>(detail::World().gate.layerMasks[layer]);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!detail::ValidLayer(layer1) || !detail::ValidLayer(layer2)) return false;
    // One row is enough to read, since both setters keep the matrix symmetric.
    return !(detail::World().gate.layerMasks[layer1] & (1u << layer2));
}

void Physics2D::SyncTransforms() {
    Runtime::Current().GetSystem<PhysicsWorld>().SyncTransforms();
}

}  // namespace engine
