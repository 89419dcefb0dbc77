#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Descriptions {

// A name label that follows its microbe, easing a fifth of the way every 0.02 s step.
class MicrobeDescriptionPanel : public engine::Component {
public:
    static constexpr float kFollowRate = 10.0f;  // share of the way per second of steps

    engine::Ref<Microbe> microbe;
    engine::Ref<engine::Text> nickname;
    bool follow = true;
    engine::Vector2 followingOffset;  // not used

    void Attach(Microbe* target);
    void Init();
    // Jumps onto the microbe.
    void FollowPosition();
    void FollowPositionSoft();
    // Leaves the label alone while a scene unloads.
    void OnMicrobeDestroyed(Microbe* destroyed);

    void FixedUpdate() override;

private:
    bool TargetPosition(engine::Vector3& target) const;
};

}  // namespace Zorv::Microbes::Descriptions
