/*
 * Paints the built-in white or grey sprite textures from formulas. Each shape function takes a
 * point in unit coordinates and returns its alpha, mostly by measuring a signed distance, scaling
 * it to pixels and passing it to Coverage for a smooth edge. Paint and PaintShaded call the shape
 * once per pixel, and MakeProceduralTexture picks it by name.
 */
#include "engine/render/procedural_sprites.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {

namespace {
constexpr int kSize = kProceduralSpriteSize;

// Coverage of a signed distance (in pixels, negative inside) over about one pixel.
float Coverage(float signedDistance) {
    // A point on the edge gets 0.5; half a pixel inside gives 1 and half a pixel outside gives 0.
    return Mathf::Clamp01(0.5f - signedDistance);
}

// Fills a texture from a function of the pixel centre in unit coordinates: x and y in
// [-0.5, 0.5], y up. The function returns {brightness, alpha}.
std::shared_ptr<Texture> PaintShaded(std::string name, const std::function<Vector2(float, float)>& shade) {
    auto texture = std::make_shared<Texture>(kSize, kSize, std::move(name));
    uint8_t* p = texture->mutableData();
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            // The added half samples the middle of the pixel, which keeps shapes symmetric about
            // the centre. Rows are stored from the top down, so y is subtracted the other way
            // round.
            float x = (static_cast<float>(col) + 0.5f) / kSize - 0.5f;
            float y = 0.5f - (static_cast<float>(row) + 0.5f) / kSize;
            Vector2 la = shade(x, y);
            uint8_t* px = p + (static_cast<size_t>(row) * kSize + col) * 4;
            // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, not 127.
            px[0] = px[1] = px[2] = static_cast<uint8_t>(Mathf::Clamp01(la.x) * 255.0f + 0.5f);
            px[3] = static_cast<uint8_t>(Mathf::Clamp01(la.y) * 255.0f + 0.5f);
        }
    }
    return texture;
}

// A living cell: a bright opaque membrane round a translucent, paler body with a darker
// nucleus off the centre. Tinting colours all of it.
Vector2 Cell(float x, float y) {
    float d = std::sqrt(x * x + y * y);
    float edge = Coverage((d - 0.5f) * kSize);
    // Rises from 0 at radius 0.42 to 1 at 0.45 and stays there, so the body blends into the rim;
    // at 0.435 it is half.
    float membrane = Mathf::Clamp01((d - 0.42f) / 0.03f);
    float brightness = Mathf::Lerp(0.78f + 0.3f * d, 1.0f, membrane);
    float alpha = Mathf::Lerp(0.82f, 1.0f, membrane);
    float nx = x - 0.09f, ny = y - 0.07f;
    // The factor 0.25 spreads the nucleus's edge over about four pixels instead of one.
    float nucleus = Coverage((std::sqrt(nx * nx + ny * ny) - 0.14f) * kSize * 0.25f);
    brightness = Mathf::Lerp(brightness, 0.5f, nucleus);
    alpha = Mathf::Lerp(alpha, 0.95f, nucleus);
    // The outer edge is applied last, so nothing shows beyond radius 0.5.
    return {brightness, alpha * edge};
}

// A white shape: the function returns alpha only.
std::shared_ptr<Texture> Paint(std::string name, const std::function<float(float, float)>& alpha) {
    // Capturing by reference is enough, because PaintShaded finishes its calls before it returns.
    return PaintShaded(std::move(name), [&alpha](float x, float y) { return Vector2{1.0f, alpha(x, y)}; });
}

float Circle(float x, float y) {
    return Coverage((std::sqrt(x * x + y * y) - 0.5f) * kSize);
}

float Blob(float x, float y) {
    float r = std::sqrt(x * x + y * y) / 0.5f;
    // Full alpha up to 35% of the radius, then a smoothstep down to 0 at the rim; r 0.675 gives t
    // 0.5 and alpha 0.5.
    float t = Mathf::Clamp01((r - 0.35f) / 0.65f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

float Ring(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    // The smaller coverage keeps what is both inside radius 0.5 and outside radius 0.4.
    return std::min(Coverage((r - 0.5f) * kSize), Coverage((0.4f - r) * kSize));
}

float RoundedBox(float x, float y) {
    constexpr float radius = 0.15f;
    // The absolute values fold the four quadrants into one, measured from the corner arc's centre
    // at 0.35. At (0.5, 0) qx is 0.15 and qy -0.35, so outside is 0.15 and d is 0, right on the
    // edge.
    float qx = std::fabs(x) - (0.5f - radius);
    float qy = std::fabs(y) - (0.5f - radius);
    float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
    return Coverage(d * kSize);
}

// Signed distance to a convex polygon given counter-clockwise.
float ConvexDistance(const std::vector<Vector2>& poly, float x, float y) {
    float worst = -1e9f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i];
        Vector2 b = poly[(i + 1) % poly.size()];
        Vector2 edge = (b - a).normalized();
        // The edge turned clockwise, which points outward for counter-clockwise corners: a bottom
        // edge going (1, 0) gets (0, -1). The opposite order would turn the inside into the
        // outside.
        Vector2 normal{edge.y, -edge.x};
        // A point is inside only if it is behind every edge, so the largest distance decides.
        worst = std::max(worst, Vector2::Dot(Vector2{x, y} - a, normal));
    }
    return worst;
}

std::vector<Vector2> RegularPolygon(int sides) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        // Starts at the top and goes counter-clockwise, as ConvexDistance needs; four sides give
        // (0, 0.5), then (-0.5, 0).
        float angle = Mathf::PI * 0.5f + 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
    }
    return points;
}

float Arrow(float x, float y) {
    // A head (triangle) on a shaft, pointing up.
    static const std::vector<Vector2> head = {{0.0f, 0.5f}, {-0.45f, 0.0f}, {0.45f, 0.0f}};
    // Reaches 0.02 into the head, so the two parts overlap instead of meeting at a half-covered
    // seam.
    static const std::vector<Vector2> shaft = {
        {-0.15f, 0.02f}, {-0.15f, -0.5f}, {0.15f, -0.5f}, {0.15f, 0.02f}};
    auto ccw = [](std::vector<Vector2> p) {
        float area = 0.0f;
        // The sum is twice the signed area, negative for clockwise points, which are then
        // reversed.
        for (size_t i = 0; i < p.size(); ++i) area += Vector2::Cross(p[i], p[(i + 1) % p.size()]);
        if (area < 0.0f) std::reverse(p.begin(), p.end());
        return p;
    };
    static const std::vector<Vector2> headCcw = ccw(head);
    static const std::vector<Vector2> shaftCcw = ccw(shaft);
    // The smaller distance joins the two shapes: inside either one is inside the arrow.
    float d = std::min(ConvexDistance(headCcw, x, y), ConvexDistance(shaftCcw, x, y));
    return Coverage(d * kSize);
}
}  // namespace

std::shared_ptr<Texture> MakePolygonTexture(int sides) {
    // Applied before naming, so a request for 2 sides gives a triangle called polygon3.
    sides = std::max(3, sides);
    auto points = RegularPolygon(sides);
    return Paint("polygon" + std::to_string(sides),
                 [points](float x, float y) { return Coverage(ConvexDistance(points, x, y) * kSize); });
}

std::shared_ptr<Texture> MakeProceduralTexture(std::string_view name) {
    if (name == "circle") return Paint("circle", Circle);
    if (name == "blob") return Paint("blob", Blob);
    if (name == "cell") return PaintShaded("cell", Cell);
    if (name == "ring") return Paint("ring", Ring);
    if (name == "roundedbox") return Paint("roundedbox", RoundedBox);
    // The plain name stands for a hexagon, and its texture is called polygon6.
    if (name == "polygon") return MakePolygonTexture(6);
    if (name == "arrow") return Paint("arrow", Arrow);
    // Opaque at the bottom, clear at the top.
    if (name == "gradient") return Paint("gradient", [](float, float y) { return 0.5f - y; });
    if (name == "square") return Paint("square", [](float, float) { return 1.0f; });
    return nullptr;
}

}  // namespace engine
