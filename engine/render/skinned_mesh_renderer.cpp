/*
 * Deforms a mesh by its bones in world space. Bind() stores for each bone the matrix from renderer
 * space to bone space, and WorldVertices() multiplies it by the bone's current matrix to carry a
 * rest vertex where the bone has gone. The two lists run in parallel, so SetBones() rebinds at
 * once. BuildFan() makes a weighted mesh in the renderer's space, then hands over the mesh and its
 * bones.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

void SkinnedMeshRenderer::SetBones(std::vector<Transform*> bones) {
    bones_.clear();
    for (Transform* bone : bones) bones_.emplace_back(bone);
    Bind();
}

void SkinnedMeshRenderer::Bind() {
    const Affine2& toWorld = transform().localToWorldMatrix();
    bindPoses_.clear();
    for (const auto& bone : bones_) {
        // A dead bone still gets an entry, which keeps the indices in step with bones_.
        bindPoses_.push_back(bone ? bone->worldToLocalMatrix() * toWorld : Affine2{});
    }
}

void SkinnedMeshRenderer::WorldVertices(std::vector<Vector2>& out) const {
    const Mesh& m = mesh();
    if (m.boneWeights.empty() || bones_.empty()) {
        MeshRenderer::WorldVertices(out);
        return;
    }
    const Affine2& toWorld = transform().localToWorldMatrix();
    std::vector<Affine2> skin(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* bone = bones_[i].Get();
        // For a bone unmoved since Bind() the product comes to the renderer's matrix at that time,
        // so the mesh keeps its rest shape.
        skin[i] = bone && i < bindPoses_.size() ? bone->localToWorldMatrix() * bindPoses_[i] : toWorld;
    }
    out.resize(m.vertices.size());
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        Vector2 local = m.vertices[v];
        const BoneWeight& w = m.boneWeights[v];
        Vector2 sum;
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (w.weight[k] <= 0.0f) continue;
            int index = w.boneIndex[k];
            const Affine2& pose =
                index >= 0 && static_cast<size_t>(index) < skin.size() ? skin[index] : toWorld;
            sum += pose.MultiplyPoint(local) * w.weight[k];
            total += w.weight[k];
        }
        // Dividing by the total lets weights miss a sum of 1: 0.5 and 1.5 act as 0.25 and 0.75.
        out[v] = total > 0.0f ? sum / total : toWorld.MultiplyPoint(local);
    }
}

void SkinnedMeshRenderer::BuildFan(Transform& center, const std::vector<Transform*>& ring, int between) {
    between = std::max(0, between);
    std::vector<Transform*> bones{&center};
    bones.insert(bones.end(), ring.begin(), ring.end());

    Mesh m;
    Affine2 toLocal = transform().worldToLocalMatrix();
    Vector2 c = toLocal.MultiplyPoint(center.position());
    std::vector<Vector2> ringLocal;
    for (Transform* bone : ring) ringLocal.push_back(toLocal.MultiplyPoint(bone->position()));

    float radius = 0.0f;
    for (Vector2 p : ringLocal) radius = std::max(radius, Vector2::Distance(p, c));
    // An empty ring, or one lying wholly on the centre, would otherwise make the uvs divide by
    // zero.
    if (radius <= 0.0f) radius = 1.0f;
    auto add = [&](Vector2 p, int boneA, int boneB, float t) {
        m.vertices.emplace_back(p.x, p.y, 0.0f);
        m.uv.push_back({0.5f + (p.x - c.x) / (2.0f * radius), 0.5f + (p.y - c.y) / (2.0f * radius)});
        BoneWeight w;
        w.boneIndex[0] = boneA;
        w.weight[0] = 1.0f - t;
        w.boneIndex[1] = boneB;
        w.weight[1] = t;
        m.boneWeights.push_back(w);
    };
    add(c, 0, 0, 0.0f);
    const int n = static_cast<int>(ringLocal.size());
    for (int i = 0; i < n; ++i) {
        int next = (i + 1) % n;
        for (int k = 0; k <= between; ++k) {
            // t stops short of 1 because the next bone starts its own span: with between = 3 it
            // takes 0, 0.25, 0.5 and 0.75.
            float t = static_cast<float>(k) / static_cast<float>(between + 1);
            // Between two ring bones the rim follows an arc round the centre, not the chord,
            // so a ring of few bones still reads as a round body.
            Vector2 chord = Vector2::LerpUnclamped(ringLocal[i], ringLocal[next], t);
            float reach =
                Mathf::Lerp(Vector2::Distance(ringLocal[i], c), Vector2::Distance(ringLocal[next], c), t);
            Vector2 out = chord - c;
            // Midway between two opposite ring bones the chord can meet the centre, leaving no
            // direction to push along.
            Vector2 p = out.sqrMagnitude() > 1e-12f ? c + out.normalized() * reach : chord;
            add(p, 1 + i, 1 + next, t);
        }
    }
    const int rim = static_cast<int>(m.vertices.size()) - 1;
    // The modulo closes the fan: with rim = 12 the last triangle is 0, 12, 1.
    for (int i = 0; i < rim && rim >= 2; ++i) {
        m.triangles.push_back(0);
        m.triangles.push_back(1 + i);
        m.triangles.push_back(1 + (i + 1) % rim);
    }
    SetMesh(std::move(m));
    SetBones(bones);
}

}  // namespace engine
