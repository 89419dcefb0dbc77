/*
 * Lays text out in the pixels of the font size it is rasterised at, then scales the lines back to
 * canvas units for placing. Layout and Populate both derive that size from PixelSizeFor, so their
 * units agree.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
int PixelSizeFor(int fontSize, float pixelScale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)), 1, 512);
}
}  // namespace

TextLayout Text::Layout(float pixelScale) const {
    int pixels = PixelSizeFor(fontSize_, pixelScale);
    const Font& font = Font::Get(fontStyle_, pixels);
    // Taken from the rounded pixel size, not from the scale: size 14 at scale 1.25 gives 17.5,
    // rounded to 18, and 14 / 18 units per pixel restores exactly 14 units.
    float unitsPerPixel = static_cast<float>(fontSize_) / static_cast<float>(pixels);
    Rect r = rectTransform().rect();
    float maxWidth =
        horizontal_ == HorizontalWrapMode::Wrap && r.width > 0.0f ? r.width / unitsPerPixel : 0.0f;
    TextLayout layout = LayoutText(font, text_, maxWidth, lineSpacing_);
    if (vertical_ == VerticalWrapMode::Truncate && !layout.lines.empty()) {
        // Half a pixel of slack keeps rounding from dropping a line that just fits. With an
        // advance and line height of 20 in 60 pixels, the third line ends at 60 and stays, and a
        // fourth at 80 goes.
        float available = r.height / unitsPerPixel + 0.5f;
        size_t fits = 0;
        while (fits < layout.lines.size() &&
               layout.lineAdvance * static_cast<float>(fits) + layout.lineHeight <= available) {
            ++fits;
        }
        layout.lines.resize(fits);
        // Measured again, since a dropped line may have been the widest.
        layout.width = 0.0f;
        for (const auto& line : layout.lines) layout.width = std::max(layout.width, line.width);
    }
    return layout;
}

float Text::preferredWidth() const {
    // Using the font size as the pixel size makes one pixel one canvas unit, so the result needs
    // no scaling.
    TextLayout layout = LayoutText(Font::Get(fontStyle_, fontSize_), text_, 0.0f, lineSpacing_);
    return layout.width;
}

float Text::preferredHeight() const {
    Rect r = rectTransform().rect();
    float maxWidth = horizontal_ == HorizontalWrapMode::Wrap && r.width > 0.0f ? r.width : 0.0f;
    return LayoutText(Font::Get(fontStyle_, fontSize_), text_, maxWidth, lineSpacing_).height();
}

void Text::Populate(UIDrawContext& context, Color color, int record) {
    if (text_.empty() || context.pixelScale <= 0.0f) return;
    TextLayout layout = Layout(context.pixelScale);
    if (layout.lines.empty()) return;
    int pixels = PixelSizeFor(fontSize_, context.pixelScale);
    float unitsPerPixel = static_cast<float>(fontSize_) / static_cast<float>(pixels);
    Rect r = rectTransform().rect();
    Vector2 f = AnchorFraction(alignment_);
    float height = layout.height() * unitsPerPixel;
    // In a rectangle from 0 to 100 with text 20 high, a fraction of 1 puts the top at 100, 0.5 at
    // 60 and 0 at 20.
    float top = r.y + f.y * r.height + (1.0f - f.y) * height;
    Rect box{r.x, top - height, r.width, height};
    PlaceTextLines(layout, box, unitsPerPixel, f, [&](const std::string& line, Rect lineRect) {
        const Vector2 corners[4] = {
            context.ToScreen(lineRect.min()), context.ToScreen({lineRect.xMax(), lineRect.y}),
            context.ToScreen(lineRect.max()), context.ToScreen({lineRect.x, lineRect.yMax()})};
        context.list.AddTextLine(line, fontStyle_, pixels, corners, color, record);
    });
}

}  // namespace engine
