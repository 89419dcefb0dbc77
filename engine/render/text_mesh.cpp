/*
 * Draws text placed in the world. Draw picks the font size that matches the text's height on
 * screen, lays the text out at that size, scales the layout back to local units and adds each line
 * to the draw list. localBounds measures at the nominal font size instead, since it knows no
 * screen.
 */
#include "engine/render/text_mesh.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
float AlignFraction(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
    }
    return 0.5f;
}

Rect BlockFor(const TextLayout& layout, float unitsPerPixel, TextAnchor anchor) {
    float w = layout.width * unitsPerPixel;
    float h = layout.height() * unitsPerPixel;
    Vector2 f = AnchorFraction(anchor);
    // Puts the anchor point on the origin: fractions (0.5, 0.5) of a 4 by 2 block give a corner at
    // (-2, -1).
    return {-f.x * w, -f.y * h, w, h};
}
}  // namespace

Rect TextMesh::localBounds() const {
    const Font& font = Font::Get(fontStyle_, fontSize_);
    TextLayout layout = LayoutText(font, text_, 0.0f, lineSpacing_);
    return BlockFor(layout, characterSize_ * 0.1f, anchor_);
}

void TextMesh::Draw(DrawContext& context) {
    Color tint = color_ * materialColor();
    int record = BeginRecord(context, DrawKind::TextMesh, tint);
    context.list.records[record].text = text_;
    if (text_.empty()) return;

    const Affine2& toWorld = transform().localToWorldMatrix();
    const float worldHeight =
        static_cast<float>(fontSize_) * characterSize_ * 0.1f;  // of one font size, local
    const float localToPixels =
        std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d) * context.pixelsPerUnit;
    // The absolute value lets a negative characterSize still choose a font size. Text taller than
    // 512 pixels is laid out at 512 and stretched by its corners.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(std::fabs(worldHeight) * localToPixels)), 0, 512);

    // Never below 1, so text that rounds to 0 pixels still gets a layout and a screen rectangle.
    const Font& font = Font::Get(fontStyle_, std::max(pixelSize, 1));
    TextLayout layout = LayoutText(font, text_, 0.0f, lineSpacing_);
    // Divides by the size of the font in use, so the block keeps its local height whichever size
    // was picked: a height of 1 at 40 pixels makes each pixel 0.025 units.
    const float unitsPerPixel = worldHeight / static_cast<float>(font.pixelSize());
    Rect block = BlockFor(layout, unitsPerPixel, anchor_);
    const Vector2 blockCorners[4] = {
        block.min(), {block.xMax(), block.y}, block.max(), {block.x, block.yMax()}};
    Vector2 screenBlock[4];
    for (int i = 0; i < 4; ++i) screenBlock[i] = context.ToScreen(toWorld, blockCorners[i]);
    context.list.records[record].screenRect = BoundsOf(screenBlock, 4);
    // Comes after screenRect is stored, so the record still tells where unreadable text lies.
    if (pixelSize < 2) return;  // too small to read

    PlaceTextLines(layout, block, unitsPerPixel, {AlignFraction(alignment_), 0.0f},
                   [&](const std::string& line, Rect r) {
                       const Vector2 local[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
                       Vector2 corners[4];
                       for (int i = 0; i < 4; ++i) corners[i] = context.ToScreen(toWorld, local[i]);
                       context.list.AddTextLine(line, fontStyle_, font.pixelSize(), corners, tint, record);
                   });
}

}  // namespace engine
