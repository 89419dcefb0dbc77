#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One step through UTF-8 text: the code point at a byte offset and how many bytes it takes.
// An ill-formed sequence is one replacement character that takes its maximal ill-formed
// subpart (at least one byte), so every walk over the same bytes agrees on the steps.
struct Utf8Step {
    char32_t codePoint = 0;
    size_t length = 0;
    bool valid = false;
};

// The step at text[at]; length 0 at or past the end.
Utf8Step DecodeUtf8(std::string_view text, size_t at);

// The text with each ill-formed sequence replaced by U+FFFD (valid text comes back unchanged).
std::string ReplaceInvalidUtf8(std::string_view text);

// The characters of the text under the same rule: an ill-formed sequence counts as one.
size_t Utf8Characters(std::string_view text);

}  // namespace engine
