#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
}

// Links bodies into a ring with distance joints on its first frame: each to the next, the
// last to the first.
class JointCycle : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody2D>> rigidbody2Ds;  // in ring order
    engine::Ref<engine::Rigidbody2D> root;                       // not part of the ring

    void Build();

    void Start() override { Build(); }
};
