#include "content/microbe_body.h"

#include "content/soft_body.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "foundation/color_setting.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/polygon_collider_by_points.h"

namespace content {

Zorv::Microbes::Microbe& BuildMicrobeBody(engine::GameObject& root, const BodySpec& body) {
    engine::BuildScope scope;
    root.tag = "Injurable";
    root.transform().SetPosition(body.position);
    MicrobeMotion& motion =
        BuildSoftBody(root, {.sideBones = body.sideBones, .radius = body.radius, .mass = body.mass});
    // The body's outline: the ring of its side bones, built on the first frame. Their right
    // axes point in, so a negative offset pulls the outline inside the bones.
    auto& collider = root.AddComponent<engine::PolygonCollider2D>();
    auto& outline = root.AddComponent<PolygonColliderByPoints>();
    outline.usedJellyMotionSides = &motion;
    outline.radiusOffset = -body.outlineInset;
    root.AddComponent<TAPOwner>();
    auto& health = root.AddComponent<Zorv::Mechanics::Injurable>();
    health.SetInitialHealth(body.hp);
    auto& color = root.AddComponent<GraphicsWorks::ColorSettings::SpriteMeshColorSetting>();
    color.instance = motion.meshRenderer;

    auto& microbe = root.AddComponent<Zorv::Microbes::Microbe>();
    microbe.mainInjuring = &health;
    microbe.motion = &motion;
    microbe.spriteMesh = motion.meshRenderer;
    microbe.colorSetting = &color;
    microbe.collider = &collider;
    for (const auto& bone : motion.bones) {
        engine::Transform* at = bone ? bone->transform() : nullptr;
        if (!at || bone->boneType != BoneType::Side) continue;
        // The slot takes the bone's turn: its right axis points into the body.
        engine::GameObject& slot =
            engine::GameObject::Create("Place" + std::to_string(microbe.places.size()), at);
        microbe.places.push_back({&slot.transform(), nullptr, Zorv::Microbes::ItemPlaceType::Border});
    }
    return microbe;
}

}  // namespace content
