/*
 * Sets up one background piece from values its caller chooses, skipping the colour or the parallax
 * when that reference is empty.
 */
#include "world/deep_background.h"

#include "engine/core/transform.h"
#include "foundation/color_setting.h"
#include "microbe/follow_moving.h"

namespace Zorv::Backgrounds {

void DeepBackground::Apply(engine::Transform* parallaxTarget, float newDepth, float z, engine::Color color,
                           engine::Vector2 parallaxFactors, float scale) {
    depth = newDepth;
    if (auto* setting = colorSetting.Get()) setting->ApplyColor(color);
    engine::Vector3 at = transform().position();
    at.z = z;
    transform().SetPosition(at);
    if (FollowMoving* follower = parallax.Get()) {
        follower->parallax = parallaxFactors;
        follower->target = parallaxTarget;
    }
    // Repeated calls compound: a piece of scale 1 given 0.5 twice ends at 0.25.
    transform().SetLocalScale(transform().localScale() * scale);
}

}  // namespace Zorv::Backgrounds
