/*
 * Walks UTF-8 text step by step. DecodeUtf8 gets the length and the second byte's range from
 * LeadOf, then gathers six bits from each later byte; replacing and counting both advance by its
 * step length.
 */
#include "engine/core/utf8.h"

namespace engine {

namespace {

bool Continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// The accepted range of the second byte after a lead byte; the later ones are always 80..BF.
struct Lead {
    size_t length;
    unsigned char low;
    unsigned char high;
    char32_t bits;
};

// Bytes 80 to C1 and F5 to FF can't begin a sequence and fall through to length 0. The raised
// lower bounds after E0 and F0 keep out overlong forms.
Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF, byte & 0x1Fu};
    if (byte == 0xE0) return {3, 0xA0, 0xBF, 0};
    if (byte == 0xED) return {3, 0x80, 0x9F, 0x0D};  // no surrogates
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF, byte & 0x0Fu};
    if (byte == 0xF0) return {4, 0x90, 0xBF, 0};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF, byte & 0x07u};
    if (byte == 0xF4) return {4, 0x80, 0x8F, 0x04};  // nothing above U+10FFFF
    return {0, 0, 0, 0};
}

}  // namespace

Utf8Step DecodeUtf8(std::string_view text, size_t at) {
    if (at >= text.size()) return {};
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80) return {first, 1, true};
    const Lead lead = LeadOf(first);
    if (lead.length == 0) return {kReplacementCharacter, 1, false};
    char32_t codePoint = lead.bits;
    for (size_t i = 1; i < lead.length; ++i) {
        if (at + i >= text.size()) return {kReplacementCharacter, i, false};
        const auto byte = static_cast<unsigned char>(text[at + i]);
        const bool fits = i == 1 ? Continuation(byte, lead.low, lead.high) : Continuation(byte);
        // The step stops before the byte that didn't fit, as that byte may begin a character: E2
        // 82 41 gives one replacement of length 2, then 'A'.
        if (!fits) return {kReplacementCharacter, i, false};
        // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    return {codePoint, lead.length, true};
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (step.valid) {
            out.append(text.substr(at, step.length));
        } else {
            // Three bytes may stand in for one, so the result can outgrow the reserved size.
            out += "\xEF\xBF\xBD";
        }
        at += step.length;
    }
    return out;
}

size_t Utf8Characters(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) at += DecodeUtf8(text, at).length;
    return count;
}

}  // namespace engine
