/*
 * Builds a ribbon of triangles along a list of points and adds it to the frame's draw list. Draw
 * takes the points to world space, measures the distance along them, places a vertex on either
 * side of each point and joins neighbouring pairs with two triangles. Width and colour follow that
 * distance, not the point count.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
constexpr float kMaxMiter = 2.0f;  // longer mitres (sharp corners) are cut to this many half-widths
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    // An index out of range is ignored; the list does not grow.
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

void LineRenderer::Draw(DrawContext& context) {
    // Repeated points have no direction; they are dropped.
    std::vector<Vector2> points;
    const Affine2& toWorld = transform().localToWorldMatrix();
    for (const Vector3& p : positions_) {
        Vector2 world = useWorldSpace_ ? Vector2(p) : toWorld.MultiplyPoint(p);
        if (points.empty() || Vector2::Distance(points.back(), world) > 1e-6f) points.push_back(world);
    }
    bool closed = loop_ && points.size() > 2;
    // A loop whose last point repeats its first would otherwise have a closing segment without
    // direction.
    if (closed && Vector2::Distance(points.front(), points.back()) <= 1e-6f) points.pop_back();
    Color tint = materialColor();
    int record = BeginRecord(context, DrawKind::Line, startColor_ * tint);
    if (points.size() < 2) return;

    const size_t n = points.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    float total = closed ? along[n - 1] + Vector2::Distance(points[n - 1], points[0]) : along[n - 1];

    auto direction = [&](size_t from, size_t to) { return (points[to] - points[from]).normalized(); };
    std::vector<Vertex> vertices;
    std::vector<Vector2> screen;
    const size_t count = closed ? n + 1 : n;  // a closed line repeats its first point at the end
    for (size_t k = 0; k < count; ++k) {
        // On a closed line the last pass returns to point 0 with t = 1, so that place gets a
        // second pair of vertices with the end width and colour.
        size_t i = k % n;
        Vector2 normal;
        Vector2 in = k > 0 || closed ? direction((i + n - 1) % n, i) : Vector2{};
        Vector2 out = k + 1 < count || closed ? direction(i, (i + 1) % n) : Vector2{};
        // The ends of an open line have one neighbour, whose direction serves for both.
        if (in == Vector2{}) in = out;
        if (out == Vector2{}) out = in;
        Vector2 tangent = (in + out).normalized();
        // Where the line doubles straight back, the two directions cancel out.
        if (tangent == Vector2{}) tangent = out;
        normal = Vector2::Perpendicular(tangent);
        float cosHalf = Vector2::Dot(normal, Vector2::Perpendicular(out));
        // A right-angle corner has cosHalf 0.707 and widens by 1.414; turns of 120 degrees or more
        // stay at 2.
        float miter = cosHalf > 1.0f / kMaxMiter ? 1.0f / cosHalf : kMaxMiter;
        float t = total > 0.0f ? (k == n ? 1.0f : along[i] / total) : 0.0f;
        float half = Mathf::LerpUnclamped(startWidth_, endWidth_, t) * 0.5f * miter;
        Color c = Color::LerpUnclamped(startColor_, endColor_, t) * tint;
        for (float side : {-1.0f, 1.0f}) {
            Vector2 s = context.worldToScreen.MultiplyPoint(points[i] + normal * (half * side));
            screen.push_back(s);
            vertices.push_back({s, c, {}});
        }
    }
    std::vector<int> indices;
    for (size_t k = 0; k + 1 < count; ++k) {
        int a = static_cast<int>(2 * k);
        // For k = 1 the triangles are (2, 3, 5) and (2, 5, 4).
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    context.list.records[record].screenRect = BoundsOf(screen.data(), screen.size());
    context.list.AddTriangles(nullptr, vertices.data(), vertices.size(), indices.data(), indices.size(),
                              record);
}

}  // namespace engine
