#pragma once

#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UI text in its RectTransform: DejaVu Sans at fontSize canvas units, wrapped at the
// rectangle's width (or not), lines that don't fit the height dropped (or not), and
// placed by the alignment. It is rasterised at the pixel size it covers on screen.
class Text : public Graphic {
public:
    // What is drawn.
    const std::string& text() const { return text_; }
    // Callers write the text through SetText, which a field may take for something else (a
    // localised field takes it as its phrase name); ShowText always sets what is drawn.
    virtual void SetText(std::string text) { ShowText(std::move(text)); }
    void ShowText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = std::max(1, size); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontal_ = mode; }
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { vertical_ = mode; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // The size the text needs unwrapped, and its height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    // The lines as they are drawn at this pixel scale (screen pixels per canvas unit).
    TextLayout Layout(float pixelScale) const;

protected:
    DrawKind kind() const override { return DrawKind::Text; }
    void Populate(UIDrawContext& context, Color color, int record) override;
    void FillRecord(DrawRecord& record) const override { record.text = text_; }

private:
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
};

}  // namespace engine
