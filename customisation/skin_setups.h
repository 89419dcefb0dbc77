#pragma once

#include "engine/core/math.h"

namespace Zorv::Microbes::Skins {

// A rotation as stored with a skin's shape. The engine keeps Euler angles (degrees, applied
// about z, then x, then y); these convert between the two forms.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quaternion Euler(engine::Vector3 degrees);
    engine::Vector3 eulerAngles() const;
    bool operator==(const Quaternion&) const = default;
};

// One bone of a shape: its local position and local rotation.
struct BoneSetup {
    engine::Vector3 offset;
    Quaternion rotation;
};

}  // namespace Zorv::Microbes::Skins
