#pragma once

#include <string>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text in the world (hints, labels). One font pixel at fontSize is characterSize / 10
// world units, so fontSize 10 with characterSize 1 makes lines one unit apart. The
// anchor says which point of the text block sits on the transform; the alignment
// places lines within the block. It is rasterised at the size it covers on screen.
class TextMesh : public Renderer {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = std::max(1, size); }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // The text block in local units, placed by the anchor.
    Rect localBounds() const;

    void Draw(DrawContext& context) override;

private:
    std::string text_;
    int fontSize_ = 10;
    float characterSize_ = 1.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
    float lineSpacing_ = 1.0f;
    Color color_ = Color::white();
};

// Lines of laid-out text placed in a local box: calls emit(line text, local rect of the
// line's picture) for each line. unitsPerPixel turns layout pixels into local units.
template <class Emit>
void PlaceTextLines(const TextLayout& layout, Rect box, float unitsPerPixel, Vector2 alignFraction,
                    Emit&& emit) {
    float top = box.yMax();
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayoutLine& line = layout.lines[i];
        float w = line.width * unitsPerPixel;
        float h = layout.lineHeight * unitsPerPixel;
        float x = box.x + (box.width - w) * alignFraction.x;
        float y = top - static_cast<float>(i) * layout.lineAdvance * unitsPerPixel - h;
        emit(line.text, Rect{x, y, w, h});
    }
}

}  // namespace engine
