/*
 * Builds the filled part of a unit square as a list of points. Horizontal and vertical fills are
 * plain rectangles. Radial fills take a centre and an angle range from RadialFor, sweep part of
 * that range, and join the centre to the points where the sweep meets the outline, adding the
 * square's corners passed on the way.
 */
#include "engine/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Radial {
    Vector2 center;
    float low;  // degrees: the filled range runs from low to low + range
    float range;
};

Radial RadialFor(FillMethod method, int origin) {
    // Wraps any integer into 0..3, negatives included: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        static const Radial corners[4] = {
            {{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
        return corners[origin];
    }
    if (method == FillMethod::Radial180) {
        static const Radial edges[4] = {
            {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
        return edges[origin];
    }
    static const float starts[4] = {-90, 0, 90, 180};
    return {{0.5f, 0.5f}, starts[origin], 360};
}

// Where a ray from c at the angle leaves the unit square.
Vector2 Exit(Vector2 c, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(r), std::sin(r)};
    float t = 1e9f;
    // The nearest side crossed wins. Tiny components are skipped: for a centre lying on a side and
    // a ray along it, rounding could otherwise give a distance of 0 and return the centre itself.
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    Vector2 p = c + d * std::max(0.0f, t);
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 has to be lifted to 270.
    float w = std::fmod(degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}
}  // namespace

std::vector<Vector2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return {};
    if (method == FillMethod::Horizontal) {
        // Origin 1 grows from the right, so amount 0.25 covers 0.75 to 1; other origins grow from
        // the left.
        float x0 = origin == 1 ? 1.0f - amount : 0.0f;
        float x1 = origin == 1 ? 1.0f : amount;
        return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    if (method == FillMethod::Vertical) {
        float y0 = origin == 1 ? 1.0f - amount : 0.0f;
        float y1 = origin == 1 ? 1.0f : amount;
        return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }

    Radial radial = RadialFor(method, origin);
    // Clockwise runs toward smaller angles, so it starts from the top of the range.
    float start = clockwise && method != FillMethod::Radial360 ? radial.low + radial.range : radial.low;
    // Radial90 at origin 0, clockwise, amount 0.5: start is 90 and sweep -45, so the fill ends at
    // 45 degrees and the points are (0, 0), (0, 1), (1, 1).
    float sweep = amount * radial.range * (clockwise ? -1.0f : 1.0f);

    std::vector<Vector2> polygon{radial.center, Exit(radial.center, start)};
    struct Corner {
        float along;
        Vector2 point;
    };
    std::vector<Corner> corners;
    const Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 corner : square) {
        Vector2 d = corner - radial.center;
        // A corner that is itself the centre has no direction and is already the first point.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = sweep > 0.0f ? Wrap360(angle - start) : Wrap360(start - angle);
        // Corners at either end of the sweep are left out, because the Exit points already supply
        // them.
        if (along > 1e-4f && along < std::fabs(sweep) - 1e-4f) corners.push_back({along, corner});
    }
    // Sorted by distance along the sweep, so the outline runs in order whichever way it turns.
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : corners) polygon.push_back(c.point);
    polygon.push_back(Exit(radial.center, start + sweep));
    return polygon;
}

}  // namespace engine
