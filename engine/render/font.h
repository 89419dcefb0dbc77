#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Where an anchor sits in a box: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 AnchorFraction(TextAnchor anchor);

// One face of the system font (DejaVu Sans) at one pixel size. Fonts are opened with
// SDL_ttf, which needs no video; when the file can't be opened the metrics fall back to
// a fixed estimate, so layout is deterministic either way.
class Font {
public:
    // Cached for the life of the process; pixel sizes are clamped to 1..512.
    static Font& Get(FontStyle style, int pixelSize);
    static void SetDirectory(std::string directory);
    static const std::string& directory();

    FontStyle style() const { return style_; }
    int pixelSize() const { return pixelSize_; }
    bool loaded() const { return handle_ != nullptr; }
    int lineSkip() const { return lineSkip_; }  // from one baseline to the next
    int height() const { return height_; }      // of a rendered line
    int ascent() const { return ascent_; }
    int MeasureWidth(std::string_view utf8) const;

    // The TTF_Font for backends; null when the estimate is in use.
    void* handle() const { return handle_; }

    Font(FontStyle style, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    FontStyle style_;
    int pixelSize_;
    void* handle_ = nullptr;
    int lineSkip_ = 0;
    int height_ = 0;
    int ascent_ = 0;
};

struct TextLayoutLine {
    std::string text;
    float width = 0.0f;
};

// Lines of a text broken at newlines and, when maxWidth > 0, wrapped at spaces (a word
// longer than the width is broken between characters). Bytes that are not valid UTF-8 are
// characters of their own, held in the lines as U+FFFD (engine/core/utf8.h).
struct TextLayout {
    std::vector<TextLayoutLine> lines;
    float lineAdvance = 0.0f;  // lineSkip times the line spacing
    float lineHeight = 0.0f;   // of one rendered line
    float width = 0.0f;        // of the widest line
    float height() const;      // of all lines
};

TextLayout LayoutText(const Font& font, std::string_view text, float maxWidth, float lineSpacing = 1.0f);

}  // namespace engine
