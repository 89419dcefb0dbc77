#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "bench/match/match_scene.h"

namespace engine {
class PhysicsWorld;
}

namespace bench {

// A plain Box2D world holding a copy of the game's: every body and fixture with the same
// type, pose, velocity, damping, mass, shape, sensor flag, friction and layer filter, stepped
// with the same step and iterations, and each microbe's body pushed with the same thrust
// toward the same targets. What the game's frame costs beyond it is the game's own work.
class BareWorld {
public:
    BareWorld(const engine::PhysicsWorld& game, const std::vector<MatchMember>& members, double time);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    // The thrust of every swimmer, then one step.
    void Step();

    size_t bodyCount() const;
    size_t fixtureCount() const;
    size_t contactCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
