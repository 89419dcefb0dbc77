/*
 * Turns an image into triangles for the draw list. Populate starts from a polygon in the unit
 * square, the whole square or the part that FillPolygon leaves, and maps each point both into the
 * rectangle and into the sprite's texture area. A cut image therefore shows the matching part of
 * its sprite without squeezing it.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetSprite(std::string_view name) {
    SetSprite(Sprites::Get(name));
}

void Image::SetFillAmount(float amount) {
    if (std::isfinite(amount)) fillAmount_ = Mathf::Clamp01(amount);
}

void Image::FillRecord(DrawRecord& record) const {
    record.fillAmount = type_ == ImageType::Filled ? fillAmount_ : 1.0f;
    if (sprite_) record.sprite = sprite_->name;
}

void Image::Populate(UIDrawContext& context, Color color, int record) {
    std::vector<Vector2> unit = type_ == ImageType::Filled
                                    ? FillPolygon(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_)
                                    : std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Fewer than three points enclose no area, so nothing is drawn.
    if (unit.size() < 3) return;
    Rect r = rectTransform().rect();
    Vector2 uvMin = sprite_ ? sprite_->uvMin() : Vector2{};
    Vector2 uvMax = sprite_ ? sprite_->uvMax() : Vector2{1.0f, 1.0f};
    std::vector<Vertex> vertices;
    vertices.reserve(unit.size());
    for (Vector2 p : unit) {
        Vector2 local{r.x + p.x * r.width, r.y + p.y * r.height};
        // v runs against y: the bottom edge (p.y 0) takes uvMax.y and the top edge uvMin.y.
        Vector2 uv{Mathf::LerpUnclamped(uvMin.x, uvMax.x, p.x), Mathf::LerpUnclamped(uvMax.y, uvMin.y, p.y)};
        vertices.push_back({context.ToScreen(local), color, uv});
    }
    std::vector<int> indices;
    // A fan around vertex 0: four corners give the triangles 0, 1, 2 and 0, 2, 3.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    context.list.AddTriangles(sprite_ ? sprite_->texture : nullptr, vertices.data(), vertices.size(),
                              indices.data(), indices.size(), record);
}

}  // namespace engine
