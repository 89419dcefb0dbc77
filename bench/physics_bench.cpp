// One fixed step of 500 dynamic compound bodies packed together in a walled box,
// through the engine's physics layer and through bare Box2D with the same shapes.
// The ratio of the two is the layer's overhead (sync, write-back, contact delivery).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Both benchmarks advance the simulation by this same 0.02 s, so a measured iteration covers equal
// simulated time in each.
constexpr float kStep = 0.02f;
constexpr int kColumns = 25;
constexpr int kRows = 20;
// Tighter than the shapes' reach: a piece extends 0.5 + 0.2 = 0.7 to the right, while the next
// column's disc begins at 1.15 - 0.5 = 0.65. Neighbours therefore start overlapped, and the solver
// has to push them apart during the warm-up steps.
constexpr float kSpacing = 1.15f;
constexpr float kPull = 5.0f;  // toward the middle, so the bodies stay pressed together

// A body: a disc of radius 0.5 with three small discs and a box on children around it.
struct Piece {
    engine::Vector2 offset;
    float radius;  // 0 for the box
};
// Both benchmarks loop over this one table, so a piece added here changes both worlds alike. With
// the central disc it makes five shapes per body. The box sits at the centre, wholly inside the
// disc, since its corners are only about 0.21 away from the middle.
const Piece kPieces[] = {
    {{0.5f, 0.0f}, 0.2f}, {{-0.25f, 0.43f}, 0.2f}, {{-0.25f, -0.43f}, 0.2f}, {{0.0f, 0.0f}, 0.0f}};
constexpr float kBoxHalf = 0.15f;

// Shared by both benchmarks so that the starting grids match. Column 0 lands at x = -12.5 * 1.15 =
// -14.375 and column 24 at 13.225; rows run from y = -11.5 to 10.35.
engine::Vector2 Start(int column, int row) {
    return {(static_cast<float>(column) - kColumns * 0.5f) * kSpacing,
            (static_cast<float>(row) - kRows * 0.5f) * kSpacing};
}

// Takes two random numbers, x before y. Both benchmarks seed with 5 and call this once per body in
// the same column-then-row order, which gives matching bodies the same starting velocity; another
// draw in only one of the loops would break that.
engine::Vector2 Jitter() {
    return {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
}

// Centre line of the side walls: 25 * 1.15 / 2 + 1 = 15.375. The walls are 1 thick, so their inner
// faces are at 14.875, just where the discs of column 0 end on the left.
const float kWallHalfWidth = kColumns * kSpacing * 0.5f + 1.0f;
const float kWallHalfHeight = kRows * kSpacing * 0.5f + 1.0f;

// Sizes here are full extents, whereas BareStep passes half extents for the same four walls; a
// change to one set has to be carried over to the other with that factor of two.
void LayerWalls() {
    const engine::Vector2 centers[4] = {
        {0, kWallHalfHeight}, {0, -kWallHalfHeight}, {kWallHalfWidth, 0}, {-kWallHalfWidth, 0}};
    const engine::Vector2 sizes[4] = {
        {kWallHalfWidth * 2, 1}, {kWallHalfWidth * 2, 1}, {1, kWallHalfHeight * 2}, {1, kWallHalfHeight * 2}};
    for (int i = 0; i < 4; ++i) {
        auto& wall = engine::GameObject::Create("Wall");
        wall.transform().SetPosition(centers[i]);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(sizes[i]);
    }
}

// Counts what a game component on every body would hear.
class ContactCounter : public engine::Component {
public:
    int heard = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++heard; }
    // A collision that reports 2 contacts adds 2 on each of these calls, while its enter call
    // added 1.
    void OnCollisionStay2D(const engine::Collision2D& c) override { heard += c.contactCount(); }
};

// range(0): 1 puts a listening component on every body, 0 leaves the bodies without one.
void LayerStep(benchmark::State& state) {
    const bool listening = state.range(0) != 0;
    // Declared before the vector of body pointers, so it is destroyed after it.
    engine::Runtime runtime;
    engine::Random::InitState(5);
    LayerWalls();
    std::vector<engine::Rigidbody2D*> bodies;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            auto& root = engine::GameObject::Create("Body");
            root.transform().SetPosition(Start(column, row));
            auto& body = root.AddComponent<engine::Rigidbody2D>();
            root.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
            for (const Piece& piece : kPieces) {
                auto& child = engine::GameObject::Create("Piece", &root.transform());
                child.transform().SetLocalPosition(piece.offset);
                if (piece.radius > 0.0f) {
                    child.AddComponent<engine::CircleCollider2D>().SetRadius(piece.radius);
                } else {
                    child.AddComponent<engine::BoxCollider2D>().SetSize({kBoxHalf * 2, kBoxHalf * 2});
                }
            }
            body.SetVelocity(Jitter());
            // The listener is the only difference between the two arguments, so the gap between
            // their timings is the cost of delivering contacts to a component.
            if (listening) root.AddComponent<ContactCounter>();
            bodies.push_back(&body);
        }
    }
    auto& world = runtime.GetSystem<engine::PhysicsWorld>();
    // The pull grows linearly with distance from the origin: a body of mass 1 at distance 10 gets
    // a force of 10 * 5 * 0.1 = 5. It is applied again before every step, in the warm-up as well
    // as in the timed loop.
    auto push = [&] {
        for (engine::Rigidbody2D* body : bodies)
            body->AddForce(body->position() * -kPull * body->mass() * 0.1f);
    };
    // Two simulated seconds run untimed, which keeps the first steps and the separation of the
    // overlapping grid out of the measurement.
    for (int i = 0; i < 100; ++i) {
        push();
        world.OnFixedStep(kStep);
    }
    // Read after the warm-up, so that "recreated" counts only fixtures made during the timed
    // steps. A result of 0 means that the steady state rebuilds none.
    const uint64_t made = world.fixtureCreations();
    for (auto _ : state) {
        push();
        world.OnFixedStep(kStep);
    }
    // With one fixture per collider this comes to 500 * 5 + 4 = 2504, a quick check that the scene
    // was built in full.
    state.counters["fixtures"] = static_cast<double>(world.fixtureCount());
    state.counters["recreated"] = static_cast<double>(world.fixtureCreations() - made);
    state.SetLabel(listening ? "per fixed step, contacts delivered" : "per fixed step");
}
BENCHMARK(LayerStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// SetAsBox takes half extents, so hx = 0.15 makes a box 0.3 wide. Box2D clones the shape in
// CreateFixture, which is why the local shape and definition may go out of scope on return.
void AddBox(b2Body* body, b2Vec2 center, float hx, float hy, float density) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy, center, 0.0f);
    b2FixtureDef def;
    def.shape = &box;
    def.density = density;
    def.friction = 0.4f;
    body->CreateFixture(&def);
}

void BareStep(benchmark::State& state) {
    engine::Random::InitState(5);
    // Zero gravity leaves push as the only outside force on the bodies.
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    AddBox(ground, {0, kWallHalfHeight}, kWallHalfWidth, 0.5f, 0.0f);
    AddBox(ground, {0, -kWallHalfHeight}, kWallHalfWidth, 0.5f, 0.0f);
    AddBox(ground, {kWallHalfWidth, 0}, 0.5f, kWallHalfHeight, 0.0f);
    AddBox(ground, {-kWallHalfWidth, 0}, 0.5f, kWallHalfHeight, 0.0f);
    std::vector<b2Body*> bodies;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            engine::Vector2 at = Start(column, row);
            def.position.Set(at.x, at.y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape disc;
            disc.m_radius = 0.5f;
            b2FixtureDef fixture;
            fixture.shape = &disc;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            for (const Piece& piece : kPieces) {
                if (piece.radius > 0.0f) {
                    b2CircleShape small;
                    small.m_radius = piece.radius;
                    small.m_p.Set(piece.offset.x, piece.offset.y);
                    fixture.shape = &small;
                    body->CreateFixture(&fixture);
                } else {
                    AddBox(body, {piece.offset.x, piece.offset.y}, kBoxHalf, kBoxHalf, 1.0f);
                }
            }
            // Brings each body to mass 1 and scales its inertia by the same factor, keeping the
            // mass distribution. The areas sum to about 0.785 + 0.377 + 0.09 = 1.252 at density 1,
            // so scale is about 0.80. This has to follow the last CreateFixture, because adding a
            // fixture with density recomputes the mass from the shapes.
            b2MassData mass;
            body->GetMassData(&mass);
            float scale = 1.0f / mass.mass;
            mass.mass = 1.0f;
            mass.I *= scale;
            body->SetMassData(&mass);
            engine::Vector2 v = Jitter();
            body->SetLinearVelocity({v.x, v.y});
            bodies.push_back(body);
        }
    }
    // Same formula as the push in LayerStep. The true argument wakes a sleeping body, so none
    // drops out of the solver's work by coming to rest.
    auto push = [&] {
        for (b2Body* body : bodies)
            body->ApplyForceToCenter(-kPull * body->GetMass() * 0.1f * body->GetPosition(), true);
    };
    for (int i = 0; i < 100; ++i) {
        push();
        // 8 velocity and 3 position iterations; the timed loop must use the same numbers, or the
        // warm-up would settle under a different solver load.
        world.Step(kStep, 8, 3);
    }
    for (auto _ : state) {
        push();
        world.Step(kStep, 8, 3);
    }
    // Box2D counts a contact as soon as two fixtures' bounding boxes overlap, so this can exceed
    // the number of pairs that really touch.
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
    state.SetLabel("per fixed step");
}
BENCHMARK(BareStep)->Unit(benchmark::kMicrosecond);

}  // namespace
