/*
 * Converts colours to and from hex text and HSV, and rotations between Euler degrees and
 * quaternions. The functions hold no state, and each direction follows the conventions of its
 * counterpart, such as hue in 0..1 and the same turning order.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace engine {

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::TryParseHtml(const std::string& text, Color& out) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]);
        int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Reached only once every digit has parsed; "#FF8000" arrives as 255, 128, 0, 255.
    out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string Color::ToHtmlRGBA() const {
    // Clamping keeps each channel to two hex digits, which the ten-byte buffer relies on. 0.5
    // becomes 127.5, rounds to 128 and prints "80".
    auto byte = [](float v) { return static_cast<unsigned>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float maxc = std::max({c.r, c.g, c.b});
    float minc = std::min({c.r, c.g, c.b});
    float delta = maxc - minc;
    v = maxc;
    s = maxc > 0.0f ? delta / maxc : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (maxc == c.r) {
        h = (c.g - c.b) / delta;
    } else if (maxc == c.g) {
        h = 2.0f + (c.b - c.r) / delta;
    } else {
        h = 4.0f + (c.r - c.g) / delta;
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: magenta gives -1/6, which wraps to 5/6.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return exactly 1, making hh 6; the remainder brings that back to the red sector.
    int sector = static_cast<int>(std::floor(hh)) % 6;
    float f = hh - std::floor(hh);
    // In each sector one channel holds v, one p, and one falls (q) or rises (t). Hue 0.25 at full
    // s and v gives sector 1, f 0.5 and the colour (0.5, 1, 0).
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    float hx = degrees.x * Mathf::Deg2Rad * 0.5f, hy = degrees.y * Mathf::Deg2Rad * 0.5f,
          hz = degrees.z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cz * cy * sx + cx * sy * sz, cz * cx * sy - cy * sx * sz, cy * cx * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sinX = Mathf::Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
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
    return {ex * Mathf::Rad2Deg, ey * Mathf::Rad2Deg, ez * Mathf::Rad2Deg};
}

}  // namespace engine
