#pragma once

#include <memory>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the sprite stretched over size
    Tiled,   // the sprite repeated at its own size over size, from the bottom-left
};

// Draws a sprite tinted by its colour (and its material's), around its pivot.
// size is the drawn size in local units; assigning a sprite in Simple mode resets it to
// the sprite's own size. Flipping mirrors the picture about the pivot.
// A material may cut the sprite: "_Left", "_Right", "_Top" and "_Bottom" are the
// fractions (0..1) taken off each edge.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    void SetSprite(std::string_view name);  // Sprites::Get

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    // The drawn rectangle in local units (before flipping).
    Rect localBounds() const;

    void Draw(DrawContext& context) override;
    bool MayBeVisible(const Rect& worldView) const override;

    static constexpr int kMaxTiles = 4096;

private:
    void DrawQuad(DrawContext& context, const Affine2& toWorld, Rect local, Vector2 uv0, Vector2 uv1,
                  Color color, int record) const;

    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
