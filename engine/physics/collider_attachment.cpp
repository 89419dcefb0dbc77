#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::detail {

namespace {

// Shapes finer than these would trip the library's own checks.
constexpr float kWeldDistance = b2_linearSlop;
constexpr float kMinRadius = 0.1f * b2_linearSlop;
constexpr float kMinPieceArea = 1e-6f;
constexpr float kMinScaleDeterminant = 1e-10f;
constexpr float kStraightTolerance = 1e-4f;
constexpr float kFriction = 0.4f;
// A body without solid shapes turns like a disc of diameter 1: I = m r^2 / 2.
constexpr float kBareInertiaPerMass = 0.125f;
// A trigger on a breathing bone moves a little every step; within this much of where its
// shape was last written (body units, per entry of the map) no overlap anyone sees changes.
constexpr float kTriggerDrift = 4.0f * b2_linearSlop;

bool CleanPolygon(ColliderShape& shape) {
    Vector2 kept[kMaxPieceVertices];
    int n = 0;
    for (int i = 0; i < shape.count; ++i) {
        Vector2 p = shape.points[i];
        if (!IsSane(p)) return false;
        if (n == 0 || Vector2::Distance(p, kept[n - 1]) >= kWeldDistance) kept[n++] = p;
    }
    while (n > 1 && Vector2::Distance(kept[n - 1], kept[0]) < kWeldDistance) --n;
    for (int i = 0; i < n && n >= 3;) {
        Vector2 in = kept[i] - kept[(i + n - 1) % n];
        Vector2 out = kept[(i + 1) % n] - kept[i];
        if (std::fabs(Vector2::Cross(in, out)) <= kStraightTolerance * in.magnitude() * out.magnitude()) {
            std::copy(kept + i + 1, kept + n, kept + i);
            --n;
            i = 0;
            continue;
        }
        if (Vector2::Cross(in, out) < 0.0f)
            return false;  // pieces are convex; a dent means rounding broke it
        ++i;
    }
    if (n < 3 || SignedArea(std::span<const Vector2>(kept, static_cast<size_t>(n))) < kMinPieceArea)
        return false;
    std::copy(kept, kept + n, shape.points);
    shape.count = n;
    return true;
}

bool IsUsable(ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            return IsSane(shape.center) && IsSane(shape.radius) && shape.radius >= kMinRadius;
        case ColliderShape::Kind::Polygon:
            return CleanPolygon(shape);
        case ColliderShape::Kind::Edge:
            return IsSane(shape.points[0]) && IsSane(shape.points[1]) &&
                   Vector2::Distance(shape.points[0], shape.points[1]) >= kWeldDistance;
    }
    return false;
}

b2Shape::Type LibraryType(ColliderShape::Kind kind) {
    switch (kind) {
        case ColliderShape::Kind::Circle:
            return b2Shape::e_circle;
        case ColliderShape::Kind::Polygon:
            return b2Shape::e_polygon;
        case ColliderShape::Kind::Edge:
            return b2Shape::e_edge;
    }
    return b2Shape::e_circle;
}

// Writes a validated convex piece straight into the library polygon, so no hull is rebuilt.
void WritePolygon(b2PolygonShape& polygon, const ColliderShape& shape) {
    const int n = shape.count;
    polygon.m_count = n;
    b2Vec2 origin = ToB2(shape.points[0]);
    b2Vec2 weighted(0.0f, 0.0f);
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        b2Vec2 v = ToB2(shape.points[i]);
        b2Vec2 next = ToB2(shape.points[(i + 1) % n]);
        polygon.m_vertices[i] = v;
        b2Vec2 edge = next - v;
        b2Vec2 normal(edge.y, -edge.x);
        normal.Normalize();
        polygon.m_normals[i] = normal;
        float triangle = 0.5f * b2Cross(v - origin, next - origin);
        area += triangle;
        weighted += (triangle / 3.0f) * (origin + v + next);
    }
    polygon.m_centroid = area > 0.0f ? (1.0f / area) * weighted : origin;
}

void WriteShape(b2Shape& target, const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Circle: {
            auto& circle = static_cast<b2CircleShape&>(target);
            circle.m_p = ToB2(shape.center);
            circle.m_radius = shape.radius;
            break;
        }
        case ColliderShape::Kind::Polygon:
            WritePolygon(static_cast<b2PolygonShape&>(target), shape);
            break;
        case ColliderShape::Kind::Edge:
            static_cast<b2EdgeShape&>(target).SetTwoSided(ToB2(shape.points[0]), ToB2(shape.points[1]));
            break;
    }
}

// A shape of the same kind is rewritten in place, so its contacts carry on. A polygon may take
// another vertex count: the library reads the vertices afresh at every test and keeps only
// feature ids for warm starting, which at worst miss once.
bool CanRewrite(const b2Fixture& fixture, const ColliderShape& shape) {
    return fixture.GetType() == LibraryType(shape.kind);
}

b2Fixture* CreateFixture(WorldState& world, ColliderState& state, const ColliderShape& shape) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    b2FixtureDef def;
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            def.shape = &circle;
            break;
        case ColliderShape::Kind::Polygon:
            def.shape = &polygon;
            break;
        case ColliderShape::Kind::Edge:
            def.shape = &edge;
            break;
    }
    WriteShape(const_cast<b2Shape&>(*def.shape), shape);
    def.density = 0.0f;  // the mass is ours: see ApplyMass
    def.friction = kFriction;
    def.isSensor = state.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&state);
    ++world.fixtureCreations;
    return state.body->CreateFixture(&def);
}

bool NearlyEqual(const Affine2& x, const Affine2& y, float drift) {
    const float a[6] = {x.a, x.b, x.c, x.d, x.tx, x.ty};
    const float b[6] = {y.a, y.b, y.c, y.d, y.tx, y.ty};
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(a[i] - b[i]) > std::max(drift, 1e-5f * std::max(1.0f, std::fabs(a[i])))) return false;
    }
    return true;
}

bool IsFiniteMap(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The collider's own space mapped into its body's (the body's pose taken out).
bool ComputeToBody(const ColliderState& state, Affine2& toBody) {
    if (!state.body) return false;
    b2Transform pose = state.body->GetTransform();
    // The transforms already carry a turn the body makes in the coming step.
    if (state.attached && state.attached->pendingTurn != 0.0f)
        pose.q.Set(state.body->GetAngle() + state.attached->pendingTurn * Mathf::Deg2Rad);
    // A rotation's inverse is its transpose.
    Affine2 inverse{pose.q.c, -pose.q.s, pose.q.s, pose.q.c, 0.0f, 0.0f};
    Vector2 back = inverse.MultiplyVector({-pose.p.x, -pose.p.y});
    inverse.tx = back.x;
    inverse.ty = back.y;
    toBody = inverse * state.transform->localToWorldMatrix();
    return IsFiniteMap(toBody);
}

// Where an attached collider's parents end: its body's transform.
const Transform& BodyTransform(const ColliderState& state) {
    return state.attached->object->transform();
}

const Affine2& BodyBasis(BodyState& body, const Transform& t) {
    uint64_t version = t.worldVersion();
    if (version == body.basisSeenVersion) return body.basis;
    body.basisSeenVersion = version;
    const Affine2& world = t.localToWorldMatrix();
    float r = t.rotation() * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine2 basis{cs * world.a + sn * world.b,
                  cs * world.b - sn * world.a,
                  cs * world.c + sn * world.d,
                  cs * world.d - sn * world.c,
                  0.0f,
                  0.0f};
    // Taking the turn out again leaves rounding behind at every step; only a real change counts.
    if (!NearlyEqual(basis, body.basis, 0.0f)) {
        body.basis = basis;
        ++body.basisStamp;
    }
    return body.basis;
}

// The links between a collider's transform and its body's: the one right under the body (a
// breathing bone, which moves far more often than those below it) and the newest local
// change below that one.
struct LinksBelowBody {
    const Transform* top = nullptr;  // none when the collider sits on the body's own object
    uint64_t lowerStamp = 0;
    // The newest local change between the collider's transform and its body's.
    uint64_t Newest() const { return top ? std::max(lowerStamp, top->localVersion()) : 0; }
};

// Takes the link under the body and the body's deep stamp the walk saw.
LinksBelowBody WalkBelowBody(ColliderState& state) {
    const Transform* body = &BodyTransform(state);
    LinksBelowBody links;
    for (const Transform* t = state.transform; t != body; t = t->parent()) {
        if (t->parent() == body) {
            links.top = t;
            break;
        }
        links.lowerStamp = std::max(links.lowerStamp, t->localVersion());
    }
    state.top = links.top;
    state.deepSeen = body->deepVersion();
    return links;
}

// The links as the last walk found them, while nothing below the body's children has changed
// or changed parents since (a change there would have moved the body's deep stamp): without
// reading them, as the link under the body stays where it was too.
bool LinksStand(const ColliderState& state, LinksBelowBody& links) {
    if (!state.lowerKept || BodyTransform(state).deepVersion() != state.deepSeen) return false;
    links.top = state.top;
    links.lowerStamp = state.lowerStamp;
    return true;
}

// The collider's space mapped into its body's through the local placements below the body;
// takes the stamps it was placed at. The product of the links below the top one is kept and
// multiplied again only when they change, the same way whenever it is worked out.
bool ComputeInBody(ColliderState& state, const LinksBelowBody& links, Affine2& toBody) {
    Affine2 chain{};
    if (links.top) {
        if (!state.lowerKept || links.lowerStamp != state.lowerStamp) {
            Affine2 lower{};
            for (const Transform* t = state.transform; t != links.top; t = t->parent())
                lower = t->localToParentMatrix() * lower;
            state.lowerChain = lower;
            state.lowerStamp = links.lowerStamp;
            state.lowerKept = true;
        }
        chain = links.top->localToParentMatrix() * state.lowerChain;
    }
    toBody = BodyBasis(*state.attached, BodyTransform(state)) * chain;
    state.localStamp = links.Newest();
    state.basisStamp = state.attached->basisStamp;
    return IsFiniteMap(toBody);
}

uint64_t BodyBasisStamp(const ColliderState& state) {
    BodyBasis(*state.attached, BodyTransform(state));
    return state.attached->basisStamp;
}

void DestroyFixture(ColliderState& state, size_t index) {
    state.body->DestroyFixture(state.fixtures[index]);
    state.fixtures.erase(state.fixtures.begin() + static_cast<std::ptrdiff_t>(index));
}

void MarkBodyChanged(ColliderState& state, bool rewritten, bool structural) {
    if (state.attached) {
        // Triggers weigh nothing; but a shape leaving the body resets the library's mass.
        if (structural || !state.trigger) state.attached->massDirty = true;
        state.attached->shapesMoved = state.attached->shapesMoved || rewritten;
    } else if (rewritten && state.body) {
        state.body->SetTransform(state.body->GetPosition(), state.body->GetAngle());
    }
}

// Brings the fixtures to the collider's current shapes, rewriting them in place where it can.
void BuildFixtures(WorldState& world, ColliderState& state) {
    std::vector<ColliderShape>& shapes = world.scratchShapes;
    shapes.clear();
    if (std::fabs(state.toBody.Determinant()) > kMinScaleDeterminant)
        PhysicsAccess::BuildShapes(*state.owner, state.toBody, shapes);
    std::erase_if(shapes, [](ColliderShape& s) { return !IsUsable(s); });

    bool rewritten = false;
    bool structural = false;
    world.contacts.rebuilding = true;
    while (state.fixtures.size() > shapes.size()) {
        DestroyFixture(state, state.fixtures.size() - 1);
        structural = true;
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (i < state.fixtures.size() && CanRewrite(*state.fixtures[i], shapes[i])) {
            WriteShape(*state.fixtures[i]->GetShape(), shapes[i]);
            rewritten = true;
            continue;
        }
        if (i < state.fixtures.size()) {
            state.body->DestroyFixture(state.fixtures[i]);
            state.fixtures[i] = CreateFixture(world, state, shapes[i]);
        } else {
            state.fixtures.push_back(CreateFixture(world, state, shapes[i]));
        }
        structural = true;
    }
    world.contacts.rebuilding = false;
    // Only solid shapes weigh: a trigger's rewrites, many a step, store nothing more.
    if (state.trigger)
        state.shapes.clear();
    else
        state.shapes.assign(shapes.begin(), shapes.end());
    if (rewritten || structural) MarkBodyChanged(state, rewritten, structural);
}

// The parents recorded at attach time are still the collider's parents.
bool ChainHolds(const ColliderState& state) {
    if (state.onBodyObject) return true;
    return state.chain.Holds(
        state.transform->parent(), [](const Transform* t) { return t->parent(); }, state.attached == nullptr);
}

bool CreateOwnStaticBody(WorldState& world, ColliderState& state) {
    const Transform& t = *state.transform;
    Vector2 position = t.position();
    float degrees = t.rotation();
    if (!IsSane(position) || !IsSane(degrees)) {
        if (!state.loggedBadPose) {
            Log::ErrorFormat(
                "Collider2D on '{0}': its transform is not at a finite pose; it stays out of the world.",
                state.owner->gameObject().name);
        }
        state.loggedBadPose = true;
        return false;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(position);
    def.angle = degrees * Mathf::Deg2Rad;
    state.ownStaticBody = state.body = world.world.CreateBody(&def);
    return true;
}

void TeleportOwnStaticBody(ColliderState& state) {
    const Transform& t = *state.transform;
    Vector2 position = t.position();
    float degrees = t.rotation();
    if (!IsSane(position) || !IsSane(degrees)) return;
    b2Body& body = *state.ownStaticBody;
    if (FromB2(body.GetPosition()) == position && body.GetAngle() == degrees * Mathf::Deg2Rad) return;
    body.SetTransform(ToB2(position), degrees * Mathf::Deg2Rad);
}

void AccumulateMass(const ColliderShape& shape, float& area, Vector2& moment, float& inertia) {
    float a = 0.0f, i = 0.0f;
    Vector2 c{};
    if (shape.kind == ColliderShape::Kind::Circle) {
        float r2 = shape.radius * shape.radius;
        a = Mathf::PI * r2;
        c = shape.center;
        i = a * (0.5f * r2 + c.sqrMagnitude());
    } else if (shape.kind == ColliderShape::Kind::Polygon) {
        // Triangles fanned from the first vertex; the inertia is moved to the body origin.
        Vector2 s = shape.points[0];
        float iAtS = 0.0f;
        for (int k = 1; k + 1 < shape.count; ++k) {
            Vector2 e1 = shape.points[k] - s, e2 = shape.points[k + 1] - s;
            float t = 0.5f * Vector2::Cross(e1, e2);
            a += t;
            c += (e1 + e2) * (t / 3.0f);
            iAtS += t / 6.0f * (Vector2::Dot(e1, e1) + Vector2::Dot(e1, e2) + Vector2::Dot(e2, e2));
        }
        if (a <= 0.0f) return;
        Vector2 local = c / a;
        c = s + local;
        i = iAtS - a * local.sqrMagnitude() + a * c.sqrMagnitude();
    }
    area += a * shape.massWeight;
    moment += c * (a * shape.massWeight);
    inertia += i * shape.massWeight;
}

// The body a collider belongs to, or none; when the body's object is another, delivery asks
// that object too.
void SetAttached(ColliderState& state, BodyState* body) {
    state.attached = body;
    state.heardBody = body && body->object != state.object ? body : nullptr;
    state.listensAt = 0;  // who hears it is worked out again
}

}  // namespace

Rigidbody2D* ResolveBody(const Collider2D& collider, ParentChain& chain) {
    chain.clear();
    for (Transform* t = &collider.transform(); t; t = t->parent()) {
        auto* body = t->gameObject().GetComponent<Rigidbody2D>();
        if (body && body->isActiveAndEnabled() && PhysicsAccess::State(*body).body) return body;
        if (t->parent()) chain.push_back(t->parent());
    }
    return nullptr;
}

void ApplyMass(BodyState& state) {
    state.massDirty = false;
    b2Body& body = *state.body;
    if (body.GetType() != b2_dynamicBody) return;
    float area = 0.0f, inertia = 0.0f;
    Vector2 moment{};
    for (Collider2D* collider : state.colliders) {
        if (collider->isTrigger()) continue;
        for (const ColliderShape& shape : PhysicsAccess::State(*collider).shapes)
            AccumulateMass(shape, area, moment, inertia);
    }
    b2MassData data;
    data.mass = state.owner->mass();
    Vector2 center = area > 0.0f ? moment / area : Vector2{};
    if (area > 0.0f && IsSane(center) && IsFinite(inertia * (data.mass / area))) {
        data.center = ToB2(center);
        data.I = inertia * (data.mass / area);
    } else {
        data.center.SetZero();
        data.I = kBareInertiaPerMass * data.mass;
    }
    // The library subtracts m|c|^2 and insists on a positive remainder; without one the body does not turn.
    float central = data.I - data.mass * b2Dot(data.center, data.center);
    if (!(central > 1e-5f * std::max(data.I, 1e-6f))) data.I = 0.0f;
    body.SetMassData(&data);
    RetuneJoints(&body);
}

void ReleaseFromBody(ColliderState& state) {
    state.fixtures.clear();
    state.shapes.clear();
    state.body = nullptr;
    SetAttached(state, nullptr);
    state.inBodySpace = false;
    state.onBodyObject = false;
    state.pendingAttach = true;
}

void DetachCollider(WorldState& world, ColliderState& state) {
    state.lowerKept = false;  // the next attach may walk other links with the same newest stamp
    state.top = nullptr;
    state.onBodyObject = false;
    if (state.body) {
        while (!state.fixtures.empty()) DestroyFixture(state, state.fixtures.size() - 1);
    }
    state.fixtures.clear();
    if (state.ownStaticBody) world.world.DestroyBody(state.ownStaticBody);
    state.ownStaticBody = nullptr;
    if (state.attached) {
        std::erase(state.attached->colliders, state.owner);
        state.attached->massDirty = true;
    }
    SetAttached(state, nullptr);
    state.inBodySpace = false;
    state.body = nullptr;
    state.shapes.clear();
    state.chain.clear();
}

void AttachCollider(WorldState& world, ColliderState& state) {
    DetachCollider(world, state);
    state.pendingAttach = false;
    state.shapeDirty = false;
    state.seenVersion = state.transform->worldVersion();
    if (Rigidbody2D* rigidbody = ResolveBody(*state.owner, state.chain)) {
        SetAttached(state, &PhysicsAccess::State(*rigidbody));
        state.body = state.attached->body;
        state.attached->colliders.push_back(state.owner);
        state.attached->massDirty = true;
        state.onBodyObject = state.chain.empty();
    } else if (!CreateOwnStaticBody(world, state)) {
        state.pendingAttach = true;
        return;
    }
    state.loggedBadPose = false;
    state.inBodySpace = state.attached && state.trigger;
    bool placed = state.inBodySpace ? ComputeInBody(state, WalkBelowBody(state), state.toBody)
                                    : ComputeToBody(state, state.toBody);
    if (!placed) state.toBody = Affine2{0, 0, 0, 0, 0, 0};
    BuildFixtures(world, state);
}

namespace {

// Brings a trigger placed in its body's space to its shapes: only a change below the body, or
// of the body's scale, moves it there.
void SyncInBody(WorldState& world, ColliderState& state) {
    LinksBelowBody links;
    if (!LinksStand(state, links)) {
        if (!ChainHolds(state)) {
            AttachCollider(world, state);
            return;
        }
        links = WalkBelowBody(state);
    }
    if (!state.shapeDirty && links.Newest() == state.localStamp && state.basisStamp == BodyBasisStamp(state))
        return;
    Affine2 toBody;
    if (!ComputeInBody(state, links, toBody)) return;
    if (!state.shapeDirty && NearlyEqual(toBody, state.toBody, kTriggerDrift)) return;
    state.shapeDirty = false;
    state.toBody = toBody;
    BuildFixtures(world, state);
}

}  // namespace

void SyncCollider(WorldState& world, ColliderState& state) {
    if (state.pendingAttach) {
        // A collider that waits for a finite pose retries when its transform changes.
        uint64_t version = state.transform->worldVersion();
        if (state.loggedBadPose && version == state.seenVersion) return;
        state.seenVersion = version;
        AttachCollider(world, state);
        return;
    }
    if (state.inBodySpace) {
        SyncInBody(world, state);
        return;
    }
    uint64_t version = state.transform->worldVersion();
    if (version == state.seenVersion && !state.shapeDirty) return;
    state.seenVersion = version;
    if (!ChainHolds(state)) {
        AttachCollider(world, state);
        return;
    }
    if (!state.attached) TeleportOwnStaticBody(state);
    Affine2 toBody;
    if (!ComputeToBody(state, toBody)) return;
    const float drift = state.trigger ? kTriggerDrift : 0.0f;
    if (!state.shapeDirty && NearlyEqual(toBody, state.toBody, drift)) return;
    state.shapeDirty = false;
    state.toBody = toBody;
    BuildFixtures(world, state);
}

void MarkSubtreeForAttach(WorldState& world, Transform& root) {
    for (Collider2D* collider : root.gameObject().GetComponentsInChildren<Collider2D>()) {
        if (PhysicsAccess::State(*collider).registryIndex >= 0)
            PhysicsAccess::State(*collider).pendingAttach = true;
    }
    world.collidersDirty = true;
}

}  // namespace engine::detail
