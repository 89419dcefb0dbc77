#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}
namespace Zorv::World::Areas::BattleRoyal {
class BattleRoyalWorld;
}

namespace Zorv::Microbes::Control::AI {

class AIController;

// Ties an AI microbe of a battle royale to its world and pulls its controller toward the
// ring's centre through its first external factor: weight 0 at 0.9 of the death radius,
// 10 at the edge, rising beyond it.
class AIBattleRoyalModifier : public engine::Component {
public:
    static constexpr float kPullStart = 0.9f;  // of the death radius

    engine::Ref<AIController> controller;
    engine::Ref<World::Areas::BattleRoyal::BattleRoyalWorld> battleRoyalWorld;

    float Factor() const { return factor; }

    // The pull toward the world's centre on the first frame, then its rise every frame.
    void Start() override;
    void Update() override;

    // The first frame's pull: a new record toward the centre, pushing outward inside 0.9 R.
    void StartPull(engine::Transform& centre, float deathRadius);
    // Every frame: the pull rises outside 0.9 R and is never lowered inside it.
    void FollowPull(const engine::Transform& centre, float deathRadius);

private:
    // The weight at the controller's distance from the centre; false without a controller
    // or a positive radius, or when the weight would not be finite.
    bool WeightAt(const engine::Transform& centre, float deathRadius, float& ratio, float& weight) const;
    void Write(float weight);

    float factor = 0.0f;  // the last weight written to the controller
};

}  // namespace Zorv::Microbes::Control::AI
