/*
 * Checks how text is measured and broken into lines, both with the system font and with the
 * estimated metrics used when no font opens. Several width limits are measured from the font
 * itself, so the expected breaks do not hang on exact glyph sizes. The font directory is shared
 * state: tests that change it save the old value, fetch the font again after the change and
 * restore the directory at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "engine/render/font.h"
#include "tests/support/headless.h"

namespace {

using engine::Font;
using engine::FontStyle;
using engine::LayoutText;

std::vector<std::string> Lines(const engine::TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) out.push_back(line.text);
    return out;
}

class TextLayout : public testsupport::HeadlessTest {};

TEST_F(TextLayout, TheSystemFontIsLoadedWithoutVideo) {
    const Font& font = Font::Get(FontStyle::Normal, 20);
    EXPECT_TRUE(font.loaded()) << "DejaVu Sans should open from " << Font::directory();
    EXPECT_GT(font.MeasureWidth("WWW"), font.MeasureWidth("iii")) << "a proportional font";
    // Subtracting one lets bold text be exactly as wide as normal text.
    EXPECT_GT(Font::Get(FontStyle::Bold, 20).MeasureWidth("Hello"), font.MeasureWidth("Hello") - 1);
    EXPECT_GE(font.lineSkip(), 20);
}

TEST_F(TextLayout, NewlinesBreakLinesAndWrappingBreaksAtSpaces) {
    const Font& font = Font::Get(FontStyle::Normal, 20);
    EXPECT_EQ(Lines(LayoutText(font, "one\ntwo", 0.0f)), (std::vector<std::string>{"one", "two"}));
    // Taking the wider of the two expected lines makes both fit; the assertion below ensures a
    // third word does not, or the break would fall elsewhere.
    float width =
        static_cast<float>(std::max(font.MeasureWidth("alpha beta"), font.MeasureWidth("gamma delta")));
    ASSERT_LT(width, font.MeasureWidth("alpha beta gamma"));
    auto wrapped = LayoutText(font, "alpha beta gamma delta", width);
    EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"alpha beta", "gamma delta"}));
    for (const auto& line : wrapped.lines) EXPECT_LE(line.width, width);
    // Two lines take one advance plus the height of the last line.
    EXPECT_FLOAT_EQ(wrapped.height(), wrapped.lineAdvance + wrapped.lineHeight);
}

TEST_F(TextLayout, AWordWiderThanTheLineIsSplitBetweenCharacters) {
    const Font& font = Font::Get(FontStyle::Normal, 20);
    float width = static_cast<float>(font.MeasureWidth("abcd"));
    auto layout = LayoutText(font, "abcdefghij", width);
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, width) << line.text;
        joined += line.text;
    }
    EXPECT_EQ(joined, "abcdefghij") << "no characters lost";
    auto multibyte = LayoutText(font, "ééééééééé", static_cast<float>(font.MeasureWidth("éé")));
    for (const auto& line : multibyte.lines) {
        EXPECT_EQ(line.text.size() % 2, 0u) << "a two-byte character was cut in half";
    }
}

// Breaking "\xe0abc" used to take the lead byte with the two letters after it as one
// character while measuring counted four: one line three letters wide.
TEST_F(TextLayout, InvalidBytesAreReplacementCharactersWhenMeasuredAndBroken) {
    std::string directory = Font::directory();
    for (const char* fonts : {directory.c_str(), "/nonexistent-fonts"}) {
        Font::SetDirectory(fonts);
        const Font& font = Font::Get(FontStyle::Normal, 20);
        // The literals are split because a, b and c are hex digits and would be read as part of
        // the \xe0 escape.
        EXPECT_EQ(font.MeasureWidth("\xe0"
                                    "abc"),
                  font.MeasureWidth("\xEF\xBF\xBD"
                                    "abc"))
            << fonts;
        // Estimated metrics give 0.6 * 20 = 12 for one character, exactly the limit, so four
        // characters make four lines. A single character wider than the limit still gets a line of
        // its own, which the check below allows for.
        auto layout = LayoutText(font,
                                 "\xe0"
                                 "abc",
                                 12.0f);
        std::string joined;
        for (const auto& line : layout.lines) {
            EXPECT_TRUE(line.width <= 12.0f || engine::Utf8Characters(line.text) == 1)
                << fonts << ": '" << line.text << "' is " << line.width << " wide";
            EXPECT_EQ(line.width, static_cast<float>(font.MeasureWidth(line.text)));
            joined += line.text;
        }
        EXPECT_EQ(joined,
                  "\xEF\xBF\xBD"
                  "abc")
            << fonts << ": every byte is kept, the invalid one replaced";
        EXPECT_EQ(layout.lines.size(), 4u) << fonts;
    }
    Font::SetDirectory(directory);
}

TEST_F(TextLayout, MetricsAreEstimatedWhenTheFontIsMissing) {
    std::string directory = Font::directory();
    Font::SetDirectory("/nonexistent-fonts");
    const Font& font = Font::Get(FontStyle::Normal, 10);
    EXPECT_FALSE(font.loaded());
    EXPECT_EQ(font.MeasureWidth("abcde"), 30) << "0.6 of the size per character";
    // Three characters give 3 * 0.6 * 10 = 18; counting their six bytes would give 36.
    EXPECT_EQ(font.MeasureWidth("ééé"), 18) << "characters, not bytes";
    Font::SetDirectory(directory);
    // Same style and size as above: the earlier failure must not stick once the directory is back.
    EXPECT_TRUE(Font::Get(FontStyle::Normal, 10).loaded());
}

TEST_F(TextLayout, AnchorsSitAtTheirPlaceInABox) {
    // Fractions run from the bottom-left corner: in a box 200 wide and 100 high, UpperLeft lies at
    // (0, 100).
    EXPECT_EQ(engine::AnchorFraction(engine::TextAnchor::UpperLeft), engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(engine::AnchorFraction(engine::TextAnchor::MiddleCenter), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(engine::AnchorFraction(engine::TextAnchor::LowerRight), engine::Vector2(1.0f, 0.0f));
}

}  // namespace
