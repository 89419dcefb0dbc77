/*
 * Builds a soft body by hand: bones become child objects of the motion, the root first and then
 * the ring in order of angle, and a fan mesh is built from the root bone through that ring.
 */
#include "content/soft_body.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "microbe/bone_2d.h"
#include "microbe/motion.h"

namespace content {

namespace {

// Creates the bone as a child of the motion, so position and rotation are local to the body; the
// motion's list shares ownership with the caller.
std::shared_ptr<Bone> AddBone(MicrobeMotion& motion, const std::string& name, BoneType type,
                              engine::Vector3 at, float rotation) {
    engine::GameObject& object = engine::GameObject::Create(name, &motion.transform());
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalRotation(rotation);
    auto bone = std::make_shared<Bone>();
    bone->bone2D = &object.AddComponent<Bone2D>();
    bone->boneType = type;
    motion.bones.push_back(bone);
    return bone;
}

}  // namespace

MicrobeMotion& BuildSoftBody(engine::GameObject& root, const SoftBodyShape& shape) {
    // Motion links its ring and records the rest pose when it wakes: bones come first.
    engine::BuildScope scope;
    root.AddComponent<engine::Rigidbody2D>().SetMass(shape.mass);
    auto& motion = root.AddComponent<MicrobeMotion>();
    auto rootBone = AddBone(motion, "Root", BoneType::Root, {}, 0.0f);
    std::vector<engine::Transform*> ring;
    for (int i = 0; i < shape.sideBones; ++i) {
        float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(shape.sideBones);
        float r = degrees * engine::Mathf::Deg2Rad;
        engine::Vector3 at{shape.radius * std::cos(r), shape.radius * std::sin(r), 0.0f};
        // With 12 side bones, i = 3 gives 90 degrees: the bone sits at (0, radius) and is turned
        // by 270, so its right axis points down at the centre.
        auto bone = AddBone(motion, engine::Format("Bone{0}", i), BoneType::Side, at, degrees + 180.0f);
        ring.push_back(bone->transform());
    }
    auto& mesh = root.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.SetSprite("cell");
    // With no side bones the loop above does not run, so nothing is divided by zero and there is
    // no fan to build.
    if (!ring.empty()) mesh.BuildFan(*rootBone->transform(), ring);
    motion.meshRenderer = &mesh;
    motion.motionRoot = &root.transform();
    return motion;
}

}  // namespace content
