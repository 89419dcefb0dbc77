#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Up to four bones move a vertex; the weights are expected to add up to 1.
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

// Triangles in local space. colors, uv and boneWeights are either empty or one per
// vertex; uv (0, 0) is the bottom-left of the picture.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<BoneWeight> boneWeights;

    // False, with the reason, when the arrays don't fit together.
    bool Validate(std::string* why = nullptr) const;
};

// A flat band between two radii round the origin, `segments` quads round (at least 3);
// inner 0 makes it a disc.
Mesh RingMesh(float inner, float outer, int segments);

}  // namespace engine
