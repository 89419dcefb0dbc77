#include "engine/render/mesh.h"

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

}  // namespace engine
