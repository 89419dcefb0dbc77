#include "customisation/skin_setups.h"

#include <cmath>

namespace Zorv::Microbes::Skins {

using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;

Quaternion Quaternion::Euler(engine::Vector3 degrees) {
    float hx = degrees.x * Deg2Rad * 0.5f, hy = degrees.y * Deg2Rad * 0.5f, hz = degrees.z * Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cz * cy * sx + cx * sy * sz, cz * cx * sy - cy * sx * sz, cy * cx * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

engine::Vector3 Quaternion::eulerAngles() const {
    float sinX = engine::Mathf::Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight along y: z and y turn about the same axis, so z takes none of it.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    return {ex * Rad2Deg, ey * Rad2Deg, ez * Rad2Deg};
}

}  // namespace Zorv::Microbes::Skins
