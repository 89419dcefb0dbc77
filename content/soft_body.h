#pragma once

class MicrobeMotion;

namespace engine {
class GameObject;
}

namespace content {

// The look of a bare soft body: side bones evenly on a circle around a root bone.
struct SoftBodyShape {
    int sideBones = 12;
    float radius = 1.0f;
    float mass = 1.0f;
};

// Makes root a soft body: a rigid body, its motion, a root bone and a ring of side bones
// (each with its right axis toward the centre), and the mesh drawn as a fan through them.
MicrobeMotion& BuildSoftBody(engine::GameObject& root, const SoftBodyShape& shape = {});

}  // namespace content
