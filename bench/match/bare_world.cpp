// The one bench file that reaches into the physics layer's library world, to copy it.
#include "bench/match/bare_world.h"

#include <box2d/box2d.h>

#include <unordered_map>

#include "engine/core/math.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"

namespace bench {

namespace {
// The physics layer's solver settings (physics_world.cpp).
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The game's layer matrix as the library's own filter, for the layers its 16 bits hold: the
// bare world makes no contact the game's gate refuses by layer.
b2Filter LayerFilter(const b2Fixture& fixture, const engine::detail::ContactGate& gate) {
    b2Filter filter = fixture.GetFilterData();
    const engine::detail::ColliderState* state = engine::detail::StateOf(&fixture);
    const int layer = state ? state->object->layer : -1;
    // Without a collider state, or on layer 16 and above, the fixture keeps the filter it had.
    if (layer < 0 || layer >= 16) return filter;
    // Layer 3 gives category bit 8. Box2D makes a contact only if each fixture's mask holds the
    // other's category, unless a shared nonzero group index decides first.
    filter.categoryBits = static_cast<uint16>(1u << layer);
    filter.maskBits = static_cast<uint16>(gate.layerMasks[layer] & 0xFFFFu);
    return filter;
}

// Copies the body's motion state and its fixtures but no user data, so the copy holds no pointer
// back into the game's objects.
b2Body* CopyBody(b2World& into, const b2Body& from, const engine::detail::ContactGate& gate) {
    b2BodyDef def;
    def.type = from.GetType();
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.linearDamping = from.GetLinearDamping();
    def.angularDamping = from.GetAngularDamping();
    def.allowSleep = from.IsSleepingAllowed();
    def.awake = from.IsAwake();
    def.fixedRotation = from.IsFixedRotation();
    def.bullet = from.IsBullet();
    def.enabled = from.IsEnabled();
    def.gravityScale = from.GetGravityScale();
    b2Body* body = into.CreateBody(&def);
    for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fixture;
        fixture.shape = f->GetShape();  // the library copies it
        fixture.density = f->GetDensity();
        fixture.friction = f->GetFriction();
        fixture.restitution = f->GetRestitution();
        fixture.restitutionThreshold = f->GetRestitutionThreshold();
        fixture.isSensor = f->IsSensor();
        fixture.filter = LayerFilter(*f, gate);
        body->CreateFixture(&fixture);
    }
    // CreateFixture recomputes the mass from the densities, so the source's mass, centre and
    // inertia are put back after the last fixture. Box2D ignores SetMassData on bodies that are
    // not dynamic.
    if (from.GetType() == b2_dynamicBody) {
        b2MassData mass;
        from.GetMassData(&mass);
        body->SetMassData(&mass);
    }
    return body;
}
}  // namespace

struct BareWorld::Impl {
    // The body belongs to the world below; the numbers are taken once at construction, so later
    // changes to the game's motion do not reach the copy.
    struct Swimmer {
        b2Body* body;
        SwimPlan plan;
        float thrust;  // speed + stabilization: the game's push at full level
        float speed;   // the cap on its velocity
        float stabilization;
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Swimmer> swimmers;
    double time = 0.0;
};

BareWorld::BareWorld(const engine::PhysicsWorld& game, const std::vector<MatchMember>& members, double time)
    : impl_(std::make_unique<Impl>()) {
    impl_->time = time;
    // Maps each game body to its copy, so that the members' swimmers can be tied to the new
    // bodies.
    std::unordered_map<const b2Body*, b2Body*> copies;
    const engine::detail::WorldState& state = engine::detail::PhysicsAccess::State(game);
    const b2World& from = state.world;
    for (const b2Body* body = from.GetBodyList(); body; body = body->GetNext())
        copies[body] = CopyBody(impl_->world, *body, state.gate);
    for (const MatchMember& member : members) {
        const Zorv::Microbes::Microbe* microbe = member.microbe.Get();
        const MicrobeMotion* motion = microbe ? microbe->motion.Get() : nullptr;
        const auto* rigidbody = microbe ? microbe->GetComponent<engine::Rigidbody2D>() : nullptr;
        // A member without a microbe, motion or body gets no swimmer; any body it has in the
        // game's world is still copied and simply drifts.
        if (!motion || !rigidbody || !engine::detail::PhysicsAccess::State(*rigidbody).body) continue;
        // The lookup throws if the body is not in the given world, so the members must come from
        // that same world.
        impl_->swimmers.push_back({copies.at(engine::detail::PhysicsAccess::State(*rigidbody).body),
                                   member.plan, motion->speed + motion->stabilization, motion->speed,
                                   motion->stabilization});
    }
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
BareWorld::~BareWorld() = default;

void BareWorld::Step() {
    impl_->time += kFixedStep;
    for (const Impl::Swimmer& s : impl_->swimmers) {
        b2Body& body = *s.body;
        const b2Vec2 p = body.GetPosition();
        const engine::Vector2 heading = s.plan.Heading({p.x, p.y}, impl_->time);
        // Spin decays by a share of itself each step: a factor of 0.1 leaves 90% of it.
        body.SetAngularVelocity(
            engine::Mathf::Lerp(body.GetAngularVelocity(), 0.0f, kFixedStep * s.stabilization));
        body.ApplyForceToCenter(s.thrust * b2Vec2(heading.x, heading.y), true);
        // The push only accumulates until the world steps, so this caps the velocity left by the
        // previous step. With a cap of 4, a velocity of length 5 is scaled by 0.8 and keeps its
        // direction.
        b2Vec2 v = body.GetLinearVelocity();
        if (v.Length() > s.speed) body.SetLinearVelocity((s.speed / v.Length()) * v);
    }
    // Box2D clears the accumulated forces after a step by default, so the push has to be applied
    // anew each time.
    impl_->world.Step(kFixedStep, kVelocityIterations, kPositionIterations);
}

size_t BareWorld::bodyCount() const {
    return static_cast<size_t>(impl_->world.GetBodyCount());
}

// Walks the bodies because the library's world counts proxies, not fixtures, and a chain shape has
// one proxy per edge.
size_t BareWorld::fixtureCount() const {
    size_t count = 0;
    for (const b2Body* body = impl_->world.GetBodyList(); body; body = body->GetNext()) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    }
    return count;
}

// Includes pairs whose bounding boxes overlap without the shapes touching.
size_t BareWorld::contactCount() const {
    return static_cast<size_t>(impl_->world.GetContactCount());
}

}  // namespace bench
