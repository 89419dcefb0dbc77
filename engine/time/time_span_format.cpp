/*
 * Formats the size of a time span by walking a custom format from left to right. An escaped
 * character or quoted text is copied; a run of one letter is turned into a number by ComponentOf
 * and written by AppendPadded. The first thing not understood gives nothing for the whole format,
 * and the text built so far is dropped.
 */
#include "engine/time/time_span_format.h"

#include <chrono>

namespace engine {

namespace {

struct Component {
    long long value;
    size_t longest;  // letters a specifier may repeat
};

// Each part is what the larger units leave over: 93784 seconds are 1 day, 2 hours, 3 minutes and 4
// seconds. Days have no larger unit and so no remainder.
std::optional<Component> ComponentOf(char letter, std::chrono::seconds whole) {
    using namespace std::chrono;
    switch (letter) {
        case 'd':
            return Component{duration_cast<days>(whole).count(), 8};
        case 'h':
            return Component{duration_cast<hours>(whole).count() % 24, 2};
        case 'm':
            return Component{duration_cast<minutes>(whole).count() % 60, 2};
        case 's':
            return Component{whole.count() % 60, 2};
        default:
            return std::nullopt;
    }
}

// The width is a minimum: 5 in two digits gives 05, while 123 stays 123.
void AppendPadded(std::string& out, long long value, size_t digits) {
    std::string number = std::to_string(value);
    if (number.size() < digits) out.append(digits - number.size(), '0');
    out += number;
}

}  // namespace

std::optional<std::string> FormatTimeSpan(TimeSpan span, std::string_view format) {
    // The sign goes first, then the fraction: -1.5 seconds become 1.
    const auto whole =
        std::chrono::duration_cast<std::chrono::seconds>(span < TimeSpan::zero() ? -span : span);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\\') {
            if (i + 1 >= format.size()) return std::nullopt;
            out += format[i + 1];
            i += 2;
        } else if (c == '\'' || c == '"') {
            // Ends at the same kind of quote, so the other kind and a backslash in between are
            // plain text.
            const size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const std::optional<Component> component = ComponentOf(c, whole);
            if (!component) return std::nullopt;
            size_t letters = 1;
            while (i + letters < format.size() && format[i + letters] == c) ++letters;
            // A run of "mmm" is refused, being 3 letters where 2 is the most.
            if (letters > component->longest) return std::nullopt;
            AppendPadded(out, component->value, letters);
            i += letters;
        }
    }
    return out;
}

}  // namespace engine
