/*
 * Composes the text shown partway through a change from one string to another. Both strings are
 * indexed by character start, so that cuts fall between UTF-8 characters, and the new text's
 * beginning is then joined to random digits or the rest of the old text.
 */
#include "engine/tween/text_driver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace engine {

namespace {

// Byte offsets where each UTF-8 character starts, plus the end.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx; any other byte starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

// Characters [first, last) of a text whose character starts are `starts`.
std::string Characters(const std::string& text, const std::vector<size_t>& starts, size_t first,
                       size_t last) {
    // The end offset is always in the list, so this can't go below zero, even for an empty text.
    const size_t count = starts.size() - 1;
    first = std::min(first, count);
    last = std::clamp(last, first, count);
    return text.substr(starts[first], starts[last] - starts[first]);
}

}  // namespace

std::string ComposeTweenText(const std::string& from, const std::string& to, float progress,
                             ScrambleMode scramble) {
    if (progress >= 1.0f) return to;
    progress = std::max(progress, 0.0f);
    const auto toStarts = CharacterStarts(to);
    const size_t toCount = toStarts.size() - 1;
    const auto written = static_cast<size_t>(std::lround(progress * static_cast<float>(toCount)));
    std::string text = Characters(to, toStarts, 0, written);
    if (scramble == ScrambleMode::Numerals) {
        for (size_t i = written; i < toCount; ++i)
            text.push_back(static_cast<char>('0' + Random::Range(0, 10)));
        return text;
    }
    const auto fromStarts = CharacterStarts(from);
    const auto fromCount = static_cast<float>(fromStarts.size() - 1);
    // An empty new text has no characters to count, so raw progress shrinks the old one.
    const float share = toCount > 0 ? static_cast<float>(written) / static_cast<float>(toCount) : progress;
    const auto length =
        static_cast<size_t>(std::lround(fromCount + (static_cast<float>(toCount) - fromCount) * share));
    // From "abcdef" to "xy" at 0.5: one character is written, the length is 6 - 4 x 0.5 = 4, and
    // the result is "xbcd".
    return text + Characters(from, fromStarts, written, length);
}

}  // namespace engine
