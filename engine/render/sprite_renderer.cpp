/*
 * Turns a sprite into textured quads on the draw list. Draw opens a record, then emits either one
 * stretched quad, less what the material cuts off, or a grid of tiles. Each quad goes through
 * DrawQuad, which flips it, takes it to world space and then to the screen. MayBeVisible puts the
 * full bounds through the same flip and transform, so culling and drawing agree on where the
 * sprite is.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
struct CutOut {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Without a material nothing is cut. Clamping keeps the remaining rectangle inside the bounds.
CutOut CutOutOf(const std::shared_ptr<Material>& material) {
    CutOut cut;
    if (!material) return cut;
    cut.left = Mathf::Clamp01(material->GetFloat("_Left"));
    cut.right = Mathf::Clamp01(material->GetFloat("_Right"));
    cut.top = Mathf::Clamp01(material->GetFloat("_Top"));
    cut.bottom = Mathf::Clamp01(material->GetFloat("_Bottom"));
    return cut;
}

// The local rectangle's corners in world space, mirrored when flipped.
void WorldCorners(const Affine2& toWorld, Rect r, bool flipX, bool flipY, Vector2 (&out)[4]) {
    // Bottom-left, bottom-right, top-right, top-left. The uvs in DrawQuad follow the same order,
    // so the two must change together.
    const Vector2 local[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = local[i];
        // Negation mirrors about the local origin, where the pivot sits, not about the middle:
        // with the pivot at the left edge, a span of 0..2 moves to -2..0.
        if (flipX) p.x = -p.x;
        if (flipY) p.y = -p.y;
        out[i] = toWorld.MultiplyPoint(p);
    }
}
}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    // In Tiled mode, or when the sprite is null, the size set earlier stays.
    if (sprite_ && drawMode_ == SpriteDrawMode::Simple) size_ = sprite_->size();
}

void SpriteRenderer::SetSprite(std::string_view name) {
    SetSprite(Sprites::Get(name));
}

Rect SpriteRenderer::localBounds() const {
    Vector2 pivot = sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
    // Shifts the rectangle so that the pivot lands on the origin: size (2, 4) with pivot (0.5,
    // 0.25) spans x -1..1 and y -1..3.
    return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

bool SpriteRenderer::MayBeVisible(const Rect& worldView) const {
    if (!sprite_) return false;
    Vector2 corners[4];
    WorldCorners(transform().localToWorldMatrix(), localBounds(), flipX_, flipY_, corners);
    // Tests the upright box around the corners, so a turned sprite may pass while just outside the
    // view, but one that touches it is not dropped.
    return BoundsOf(corners, 4).Overlaps(worldView);
}

void SpriteRenderer::DrawQuad(DrawContext& context, const Affine2& toWorld, Rect local, Vector2 uv0,
                              Vector2 uv1, Color color, int record) const {
    Vector2 world[4];
    WorldCorners(toWorld, local, flipX_, flipY_, world);
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = context.worldToScreen.MultiplyPoint(world[i]);
    // uv v runs down the texture, local y runs up.
    const Vector2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    context.list.AddQuad(sprite_->texture, screen, uvs, color, record);
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_) return;
    Color tint = color_ * materialColor();
    // Opened before the early returns below, so a sprite that ends up with no quads still has its
    // record.
    int record = BeginRecord(context, DrawKind::Sprite, tint);
    DrawRecord& r = context.list.records[record];
    r.sprite = sprite_->name;
    const Affine2& toWorld = transform().localToWorldMatrix();
    Rect bounds = localBounds();
    {
        Vector2 world[4];
        WorldCorners(toWorld, bounds, flipX_, flipY_, world);
        Vector2 screen[4];
        for (int i = 0; i < 4; ++i) screen[i] = context.worldToScreen.MultiplyPoint(world[i]);
        // Covers the whole bounds, including any part the material cuts off.
        r.screenRect = BoundsOf(screen, 4);
    }
    Vector2 uvMin = sprite_->uvMin();
    Vector2 uvMax = sprite_->uvMax();

    if (drawMode_ == SpriteDrawMode::Simple) {
        CutOut cut = CutOutOf(sharedMaterial());
        float x0 = cut.left;
        float x1 = 1.0f - cut.right;
        float y0 = cut.bottom;
        float y1 = 1.0f - cut.top;
        // Cuts that meet or cross leave nothing: left 0.6 and right 0.5 give x0 = 0.6 and x1 =
        // 0.5.
        if (x1 <= x0 || y1 <= y0) return;
        // The quad and its uvs shrink by the same fractions, so the picture is cropped, not
        // squeezed. With v from 0 to 1 and a top cut of 0.25, y1 is 0.75 and the upper edge reads
        // v = 1 - 0.75 = 0.25.
        Rect kept{bounds.x + x0 * bounds.width, bounds.y + y0 * bounds.height, (x1 - x0) * bounds.width,
                  (y1 - y0) * bounds.height};
        // v runs down: the top of the picture is uvMin.y.
        Vector2 uv0{Mathf::LerpUnclamped(uvMin.x, uvMax.x, x0), Mathf::LerpUnclamped(uvMax.y, uvMin.y, y1)};
        Vector2 uv1{Mathf::LerpUnclamped(uvMin.x, uvMax.x, x1), Mathf::LerpUnclamped(uvMax.y, uvMin.y, y0)};
        DrawQuad(context, toWorld, kept, uv0, uv1, tint, record);
        return;
    }

    Vector2 tile = sprite_->size();
    // Keeps zero and negative sizes out of the divisions below.
    if (tile.x <= 0.0f || tile.y <= 0.0f || bounds.width <= 0.0f || bounds.height <= 0.0f) return;
    // The small slack absorbs rounding: a ratio of 3.00001 gives 3 columns, not a fourth that is a
    // sliver, while 2.5 still gives 3.
    int columns = static_cast<int>(std::ceil(bounds.width / tile.x - 1e-4f));
    int rows = static_cast<int>(std::ceil(bounds.height / tile.y - 1e-4f));
    int drawn = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            // The limit counts tiles over all rows. Rows fill from the bottom, so it is the upper
            // part that goes missing.
            if (++drawn > kMaxTiles) return;
            float x = bounds.x + static_cast<float>(col) * tile.x;
            float y = bounds.y + static_cast<float>(row) * tile.y;
            // The last column takes what is left: at width 2.5 with tiles 1 wide, column 2 is 0.5
            // wide and shows half the picture's u range.
            float w = std::min(tile.x, bounds.xMax() - x);
            float h = std::min(tile.y, bounds.yMax() - y);
            // A cropped tile keeps the bottom-left part of the picture.
            Vector2 uv0{uvMin.x, Mathf::LerpUnclamped(uvMax.y, uvMin.y, h / tile.y)};
            Vector2 uv1{Mathf::LerpUnclamped(uvMin.x, uvMax.x, w / tile.x), uvMax.y};
            DrawQuad(context, toWorld, {x, y, w, h}, uv0, uv1, tint, record);
        }
    }
}

}  // namespace engine
