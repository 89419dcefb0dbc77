/*
 * Feeds well-formed and broken byte strings to the UTF-8 helpers and compares the text, the
 * character counts and the single decoding steps they give. Replacing, counting and decoding are
 * held to one rule for how many bytes an ill-formed piece takes, so a change to one of them has to
 * keep the others in agreement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Utf8, WellFormedTextComesBackUnchanged) {
    for (const std::string text : {"", "plain", "Микробы", "ü€𝄞", "\x7f\x01"})
        EXPECT_EQ(engine::ReplaceInvalidUtf8(text), text);
}

TEST(Utf8, EachMaximalIllFormedSubpartBecomesOneReplacement) {
    const std::string r = kReplacement;
    // The number of replacements follows from where a sequence stops being possible. After E0 the
    // next byte must be A0 to BF, so E0 80 80 breaks at once and gives three, while E0 A0 is a
    // valid beginning cut short and gives one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xff", r},                  // never a UTF-8 byte
        {"a\x80z", "a" + r + "z"},    // a lone continuation byte
        {"\xc0\xaf", r + r},          // an overlong lead is ill-formed on its own
        {"\xe0\x80\x80", r + r + r},  // overlong three-byte form
        {"\xe0\xa0", r},              // truncated: one replacement for both bytes
        {"\xe0"
         "abc",
         r + "abc"},                          // a lead without its continuation
        {"\xed\xa0\x80", r + r + r},          // a surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"\xf0\x9f\x98", r},                  // a four-byte form cut short
        {"\xf0\x9f\x98\x80\xf0", "\xf0\x9f\x98\x80" + r},
        {"\xc3\xa9\xc3", "\xc3\xa9" + r},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(engine::ReplaceInvalidUtf8(input), expected) << input;
        EXPECT_EQ(engine::Utf8Characters(input), engine::Utf8Characters(expected))
            << input << ": counting and replacing walk the same steps";
    }
}

TEST(Utf8, CharactersCountEachIllFormedSubpartOnce) {
    EXPECT_EQ(engine::Utf8Characters("abc"), 3u);
    EXPECT_EQ(engine::Utf8Characters("\xc3\xa9t\xc3\xa9"), 3u);
    // The literal is split because a hex escape takes every hex digit after it, and a, b and c are
    // hex digits.
    EXPECT_EQ(engine::Utf8Characters("\xe0"
                                     "abc"),
              4u);
    EXPECT_EQ(engine::Utf8Characters("ab\xe2\x82"), 3u) << "a sequence cut at the end is one character";
}

TEST(Utf8, StepsGiveTheCodePointAndItsLength) {
    const std::string text = "a\xd0\x9c\xe2\x82\xac\xf0\x9d\x84\x9e\xe0z";
    std::vector<std::pair<char32_t, size_t>> steps;
    for (size_t at = 0; at < text.size();) {
        const engine::Utf8Step step = engine::DecodeUtf8(text, at);
        steps.emplace_back(step.codePoint, step.length);
        at += step.length;
    }
    const std::vector<std::pair<char32_t, size_t>> expected = {
        {U'a', 1}, {U'\u041C', 2}, {U'\u20AC', 3}, {U'\U0001D11E', 4}, {engine::kReplacementCharacter, 1},
        {U'z', 1}};
    EXPECT_EQ(steps, expected);
    // At the end of the text the length is 0, so a loop that advances by it must stop on the text
    // size, as the one above does.
    EXPECT_EQ(engine::DecodeUtf8(text, text.size()).length, 0u);
}

}  // namespace
