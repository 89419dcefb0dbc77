/*
 * Measures text and breaks it into lines, with SDL_ttf metrics when the font file opens and
 * estimates otherwise. Fonts are created on first request and kept in one library for the process,
 * keyed by style and pixel size. LayoutText replaces invalid bytes, cuts the text at newlines and
 * passes each paragraph to AddLine directly or by way of WrapParagraph, which measures candidate
 * lines as it goes. AddLine stores a finished line and keeps the layout's width at the widest so
 * far.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/utf8.h"

namespace engine {

namespace {
struct FontLibrary {
    std::string directory = "/usr/share/fonts/truetype/dejavu";
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts;
    bool ttfReady = false;

    ~FontLibrary() {
        // Fonts have to be closed before TTF_Quit. The map would otherwise be destroyed only after
        // this body has run, so it is emptied here.
        fonts.clear();
        if (ttfReady) TTF_Quit();
    }
    bool EnsureTtf() {
        // After a failed start ttfReady stays false, so the next font created tries again.
        if (!ttfReady) ttfReady = TTF_Init() == 0;
        return ttfReady;
    }
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

const char* FileOf(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontStyle::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontStyle::BoldAndItalic:
            return "DejaVuSans-BoldOblique.ttf";
        case FontStyle::Normal:
            break;
    }
    return "DejaVuSans.ttf";
}

// The byte length of the character at text[at] under the one rule for invalid bytes.
size_t CharacterLength(std::string_view text, size_t at) {
    // At least 1, so that a loop stepping by this length moves forward.
    return std::max<size_t>(1, DecodeUtf8(text, at).length);
}

void AddLine(TextLayout& layout, const Font& font, std::string text) {
    float width = static_cast<float>(font.MeasureWidth(text));
    layout.width = std::max(layout.width, width);
    layout.lines.push_back({std::move(text), width});
}

// Breaks one paragraph (no newlines) into lines no wider than maxWidth.
void WrapParagraph(TextLayout& layout, const Font& font, std::string_view paragraph, float maxWidth) {
    std::string line;
    size_t pos = 0;
    // With <= an empty paragraph, or one ending in a space, still gets a pass with an empty word.
    while (pos <= paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        std::string_view word =
            paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line takes the word whatever its width, and the loop below splits it if needed.
        // Spaces at the start of a paragraph vanish here, since line is still empty when the next
        // word comes.
        if (line.empty() || font.MeasureWidth(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            AddLine(layout, font, std::move(line));
            line = std::string(word);
        }
        // A word wider than the line is split between characters.
        while (font.MeasureWidth(line) > maxWidth && Utf8Characters(line) > 1) {
            size_t cut = 0;
            size_t next = 0;
            while (next < line.size()) {
                size_t len = CharacterLength(line, next);
                // The first character is accepted at any width, because cut is still 0, so a pass
                // cannot stall. With characters 10 wide and maxWidth 35, the fourth one breaks the
                // loop and cut stays after the third.
                if (cut > 0 && font.MeasureWidth(std::string_view(line).substr(0, next + len)) > maxWidth)
                    break;
                next += len;
                cut = next;
            }
            if (cut == 0 || cut >= line.size()) break;
            AddLine(layout, font, line.substr(0, cut));
            // The rest stays in line, so it may be split again or be joined by the next word.
            line = line.substr(cut);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    // The line still being built is added last. For an empty paragraph it is empty, which keeps
    // blank lines in the layout.
    AddLine(layout, font, std::move(line));
}
}  // namespace

Vector2 AnchorFraction(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    // The enumerators run in rows of three from the top: MiddleRight is 5, so x is 0.5 * 2 = 1 and
    // y is 1 - 0.5 * 1 = 0.5.
    return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
}

Font::Font(FontStyle style, int pixelSize) : style_(style), pixelSize_(pixelSize) {
    FontLibrary& library = Library();
    if (library.EnsureTtf()) {
        std::string path = library.directory + "/" + FileOf(style);
        handle_ = TTF_OpenFont(path.c_str(), pixelSize);
    }
    if (auto* font = static_cast<TTF_Font*>(handle_)) {
        lineSkip_ = TTF_FontLineSkip(font);
        height_ = TTF_FontHeight(font);
        ascent_ = TTF_FontAscent(font);
    } else {
        // Estimated metrics: pixel size 20 gives a line skip and height of 24 and an ascent of 19.
        lineSkip_ = static_cast<int>(std::ceil(pixelSize * 1.17f));
        height_ = lineSkip_;
        ascent_ = static_cast<int>(std::ceil(pixelSize * 0.93f));
    }
}

Font::~Font() {
    if (handle_) TTF_CloseFont(static_cast<TTF_Font*>(handle_));
}

Font& Font::Get(FontStyle style, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and 1 share one cached font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& fonts = Library().fonts;
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto it = fonts.find(key);
    if (it == fonts.end()) it = fonts.emplace(key, std::make_unique<Font>(style, pixelSize)).first;
    return *it->second;
}

void Font::SetDirectory(std::string directory) {
    FontLibrary& library = Library();
    library.directory = std::move(directory);
    // Makes the next Get open its file from the new directory. References returned by Get before
    // this must not be used afterwards.
    library.fonts.clear();
}

const std::string& Font::directory() {
    return Library().directory;
}

int Font::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    // The copy also supplies the terminating null that TTF_SizeUTF8 needs, as a string_view may be
    // a slice of a longer text.
    const std::string text = ReplaceInvalidUtf8(utf8);
    if (auto* font = static_cast<TTF_Font*>(handle_)) {
        int w = 0;
        int h = 0;
        // If measuring fails, the estimate below is used: 3 characters at size 16 give (288 + 9) /
        // 10 = 29.
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return w;
    }
    // 0.6 of the size a character, rounded up.
    return static_cast<int>((Utf8Characters(text) * static_cast<size_t>(pixelSize_) * 6 + 9) / 10);
}

float TextLayout::height() const {
    if (lines.empty()) return 0.0f;
    // The last line counts with its own height, not an advance: 3 lines with advance 20 and height
    // 18 make 58.
    return lineAdvance * static_cast<float>(lines.size() - 1) + lineHeight;
}

TextLayout LayoutText(const Font& font, std::string_view raw, float maxWidth, float lineSpacing) {
    TextLayout layout;
    layout.lineAdvance = static_cast<float>(font.lineSkip()) * lineSpacing;
    layout.lineHeight = static_cast<float>(font.height());
    // No lines, so height() is 0, but the line metrics are already set.
    if (raw.empty()) return layout;
    // The lines hold what is drawn: invalid bytes are replaced once, here.
    const std::string valid = ReplaceInvalidUtf8(raw);
    const std::string_view text = valid;
    size_t start = 0;
    // With <= a text that ends in a newline gets a last empty line: "a\n" becomes "a" and "".
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        // Lets text with \r\n line ends lay out like text with \n.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0.0f) {
            WrapParagraph(layout, font, paragraph, maxWidth);
        } else {
            AddLine(layout, font, std::string(paragraph));
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return layout;
}

}  // namespace engine
