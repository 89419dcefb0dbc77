#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}
namespace GraphicsWorks::ColorSettings {
class ColorSetting;
}
class FollowMoving;

namespace Zorv::Backgrounds {

// A piece of the background at some depth: nearer pieces are lighter, larger and move
// more with the camera.
class DeepBackground : public engine::Component {
public:
    engine::Ref<GraphicsWorks::ColorSettings::ColorSetting> colorSetting;
    engine::Ref<FollowMoving> parallax;
    float depth = 0.0f;

    // Takes the depth, colour, z (x and y kept), parallax factors and target, and multiplies
    // its scale.
    void Apply(engine::Transform* parallaxTarget, float newDepth, float z, engine::Color color,
               engine::Vector2 parallaxFactors, float scale);
};

}  // namespace Zorv::Backgrounds
