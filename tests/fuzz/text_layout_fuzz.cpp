#include <string>

#include "engine/core/utf8.h"
#include "engine/render/font.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The characters a layout must keep: all but the spaces and line breaks it may break at.
size_t Kept(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
        const engine::Utf8Step step = engine::DecodeUtf8(text, at);
        const char c = text[at];
        if (step.length > 1 || (c != ' ' && c != '\n' && c != '\r')) ++count;
        at += step.length;
    }
    return count;
}

}  // namespace

// Any bytes laid out at any width: every line is valid UTF-8 and fits the width unless it is
// a single character, and no character is lost. The input is the style, the pixel size, the
// width in pixels (0: no wrapping), then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzInput in(data, size);
    const auto style = static_cast<engine::FontStyle>(in.Byte() % 4);
    const int pixels = 1 + in.Byte() % 64;
    const float width = static_cast<float>(in.U16() % 2048);
    const std::string_view text = in.Rest();
    const engine::Font& font = engine::Font::Get(style, pixels);
    const engine::TextLayout layout = engine::LayoutText(font, text, width);
    size_t kept = 0;
    for (const engine::TextLayoutLine& line : layout.lines) {
        fuzzing::Expect(engine::ReplaceInvalidUtf8(line.text) == line.text, "a line holds invalid UTF-8");
        fuzzing::Expect(width <= 0.0f || line.width <= width || engine::Utf8Characters(line.text) <= 1,
                        "a line of several characters is wider than the width");
        kept += Kept(line.text);
    }
    const std::string valid = engine::ReplaceInvalidUtf8(text);
    fuzzing::Expect(kept == Kept(valid), "characters were lost or added");
    return 0;
}
