/*
 * Checks that a mesh's arrays agree with one another, and builds flat rings. RingMesh writes its
 * vertices as inner/outer pairs, and its triangle indices rest on that layout.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Mesh::Validate(std::string* why) const {
    auto fail = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    const size_t n = vertices.size();
    if (!colors.empty() && colors.size() != n) return fail("colors must be empty or one per vertex");
    if (!uv.empty() && uv.size() != n) return fail("uv must be empty or one per vertex");
    if (!boneWeights.empty() && boneWeights.size() != n)
        return fail("boneWeights must be empty or one per vertex");
    if (triangles.size() % 3 != 0) return fail("triangles must come in threes");
    for (int index : triangles) {
        if (index < 0 || static_cast<size_t>(index) >= n)
            return fail("a triangle index is outside the vertices");
    }
    return true;
}

Mesh RingMesh(float inner, float outer, int segments) {
    segments = std::max(3, segments);
    inner = std::max(0.0f, inner);
    Mesh mesh;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 direction{std::cos(a), std::sin(a)};
        mesh.vertices.emplace_back(direction * inner);
        mesh.vertices.emplace_back(direction * outer);
    }
    for (int i = 0; i < segments; ++i) {
        const int in = 2 * i, out = 2 * i + 1;
        // The modulo closes the ring: with 4 segments, i = 3 has in 6 and out 7, and joins back to
        // nextIn 0 and nextOut 1.
        const int nextIn = 2 * ((i + 1) % segments), nextOut = nextIn + 1;
        mesh.triangles.insert(mesh.triangles.end(), {in, out, nextOut});
        // With inner 0 the inner vertices all sit at the origin, so this second triangle would
        // have no area and is left out.
        if (inner > 0.0f) mesh.triangles.insert(mesh.triangles.end(), {in, nextOut, nextIn});
    }
    return mesh;
}

}  // namespace engine
