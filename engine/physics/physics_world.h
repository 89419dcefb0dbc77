#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

namespace detail {
struct WorldState;
struct PhysicsAccess;
}  // namespace detail

// A line or circle of the physics debug picture, in world space.
struct DebugShape {
    enum class Kind { Segment, Circle };
    Kind kind = Kind::Segment;
    Vector2 a{};  // segment start, or circle centre
    Vector2 b{};  // segment end
    float radius = 0.0f;
    Color color{};
};

// The 2D physics world of a run, without gravity. Each fixed step it brings bodies and
// shapes up to date with their transforms, steps the simulation, writes the bodies'
// poses back and then reports the contacts that began, lasted or ended.
class PhysicsWorld : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::Physics;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;
    // Brings bodies, shapes and joints up to date with transforms and component changes.
    void SyncTransforms();

    // Shapes (by body kind, triggers apart) and joints as world-space lines and circles.
    void CollectDebugDraw(std::vector<DebugShape>& out) const;

    // Library shapes made since the world began; in-place updates do not count.
    uint64_t fixtureCreations() const;
    size_t fixtureCount() const;
    size_t bodyCount() const;
    size_t jointCount() const;
    uint64_t stepCount() const;
    // Collider pairs set apart by Physics2D::IgnoreCollision.
    size_t ignoredPairCount() const;

private:
    friend struct detail::PhysicsAccess;
    detail::WorldState& state() const { return *state_; }

    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
