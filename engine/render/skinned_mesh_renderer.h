#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class Transform;

// A mesh whose vertices follow bones: each vertex moves with its weighted bones as
// they have moved since Bind(). A bone that has died leaves its share of the vertex
// where the renderer's own transform puts it.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Transform*> bones);
    // Takes the bones' current poses as the rest pose of the mesh.
    void Bind();

    // A body as a fan: a centre vertex on the centre bone and a closed ring of vertices on
    // the ring bones (in ring order), with `between` vertices blended between neighbours.
    // Uvs map the ring's bounding circle onto the picture. Binds at once.
    void BuildFan(Transform& center, const std::vector<Transform*>& ring, int between = 3);

protected:
    DrawKind kind() const override { return DrawKind::SkinnedMesh; }
    void WorldVertices(std::vector<Vector2>& out) const override;

private:
    std::vector<Ref<Transform>> bones_;
    std::vector<Affine2> bindPoses_;  // renderer local to bone local, at bind time
};

}  // namespace engine
