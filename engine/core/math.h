/*
 * Supplies the small value types and float helpers for positions, colours, rectangles and 2D
 * transforms. Vector and colour operators return new values, and the compound forms assign through
 * them. The interpolating methods share Mathf's clamp, so the plain ones stop at the ends while
 * the unclamped ones run past. Equality is exact on each component, so computed values rarely suit
 * it. Affine2 chains transforms with the right-hand one applied first.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the spacing of floats near 1: adding it to an ordinary value
// changes nothing.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

// Needs lo <= hi. NaN fails both comparisons and passes through.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends give 0 instead of a division by zero. Reversed ends work too: from 10 to 0, the value
// 2.5 gives 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// The floor wraps negatives upward: -30 over 360 gives 330. The clamp absorbs rounding error, so
// the result can equal length itself.
inline float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a cycle of twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Lands on the target once it is within reach, so it never overshoots. A negative maxDelta moves
// away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350, 340 becomes -20. An exact half turn
    // gives +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Takes the short way round and does not wrap the result: from 350 to 10 at t = 1 it gives 370.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match. The Epsilon
// term takes over near zero, where the relative part vanishes.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Follows the current floating-point rounding mode; under the default, 2.5 gives 2 and 3.5 gives
// 4. The result must fit an int.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}  // halves to even
// Goes down for negatives where a plain cast would cut toward zero: -0.5 gives -1.
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
// Counters that hold at the ends of the int range instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands to have the same sign, so the sign of b alone tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
// Cut toward zero and held at the ends of the int range; NaN gives 0.
inline int SaturatingToInt(double v) {
    if (std::isnan(v)) return 0;
    // The ends are tested before the cast, because casting an out-of-range double to int is
    // undefined.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace Mathf

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Lengths of 1e-5 or less give the zero vector, so callers may get a result that is not of
    // unit length.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector2&) const = default;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counterclockwise of a: right against up gives 1.
    static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A quarter turn counterclockwise: right becomes up.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    // Compares squares, so the root is taken only for a vector that is too long. (3, 4) limited to
    // 2.5 has 25 > 6.25 and is halved to (1.5, 2).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength && sq > 0.0f) return v * (maxLength / std::sqrt(sq));
        return v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative; without it equal points would divide by
        // zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees between two directions, 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can carry the cosine slightly past 1, where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive is counterclockwise. Opposite directions have a cross product of 0 and give +180.
    static float SignedAngle(Vector2 from, Vector2 to) {
        float a = Angle(from, to);
        return Cross(from, to) < 0.0f ? -a : a;
    }
};

inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {}                       // NOLINT: implicit like the 2D/3D mix of a 2D game
    // Drops z silently, so a Vector3 passed to a Vector2 method such as Distance is measured in
    // the plane only.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Depth counts toward the step, unlike in the Vector2 form.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    // Plain int arithmetic: sums must stay within range, unlike with SaturatingAdd.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
};

// A rotation as a skin's shape stores it. The engine itself keeps Euler angles (degrees,
// applied about z, then x, then y); these convert between the two forms.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With the other three at 0 this makes the default the identity rotation.
    float w = 1.0f;

    static Quaternion Euler(Vector3 degrees);
    // Expects a unit quaternion. The x angle comes back within -90..90, so the angles can differ
    // from those given to Euler: 180 about x returns as 180 about both y and z.
    Vector3 eulerAngles() const;
    // Compares components, so a quaternion and its negation differ although they describe the same
    // rotation.
    bool operator==(const Quaternion&) const = default;
};

// Linear RGBA in 0..1, as the renderers and tweens use it.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure (1, 1, 0), so a parsed "#FFFF00" does not equal it.
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves out untouched on bad text.
    static bool TryParseHtml(const std::string& text, Color& out);
    // Writes eight uppercase digits without '#', a form TryParseHtml accepts. Channels outside
    // 0..1 are clamped first.
    std::string ToHtmlRGBA() const;

    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour; to dim without fading, restore alpha afterwards.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Nothing is clamped, and alpha adds up too: red plus green has alpha 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // Hue, saturation and value in 0..1.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // The result is opaque. Hue wraps, so 1.25 gives the same colour as 0.25.
    static Color HSVToRGB(float h, float s, float v);
};

// Held as the minimum corner and a size. The tests below assume the size is not negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border shared
    // by two adjacent rectangles belongs to just one.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that only touch do not overlap.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The part both cover; an empty rectangle (zero width or height) when they do not overlap.
    Rect Intersection(const Rect& o) const {
        const float left = std::max(x, o.x), bottom = std::max(y, o.y);
        const float right = std::min(xMax(), o.xMax()), top = std::min(yMax(), o.yMax());
        // Spans 0..2 and 5..6 give left 5 and right 2, so the width is held at 0 instead of -3.
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine transform: [a c tx; b d ty].
struct Affine2 {
    // (a, b) is where the x axis lands and (c, d) where the y axis does; the defaults are the
    // identity.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Scales, then rotates counterclockwise, then translates. With 90 degrees and scale (2, 1),
    // the point (1, 0) goes to about (0, 2) before the translation.
    static Affine2 TRS(Vector2 translation, float degrees, Vector2 scale) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
    Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out, as suits directions and offsets.
    Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The product applies o first, then this, so a parent's transform goes on the left of its
    // child's.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The signed area factor: negative when the transform mirrors, zero when it flattens.
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A flattened transform has no inverse. The result here sends every point to (-tx, -ty)
        // and avoids dividing by almost zero.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, -tx, -ty};
        float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // Uses the inverted linear part, so that must be filled in first. For scale 2 and tx 6, a
        // is 0.5 and tx becomes -3, which takes 10 back to 2.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace engine
