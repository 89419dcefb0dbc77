/*
 * Turns numbers and argument lists into text, keeping nothing between calls. A pattern is copied
 * character by character in FormatIndexed, which swaps each placeholder it can resolve for an
 * argument and hands a number that carries a digit pattern to FormatNumber. That method parses the
 * pattern first, so a bad one returns before the text is touched, then rounds the magnitude to a
 * whole number of last-decimal units and cuts its digits into integer and fraction. The two float
 * writers take their own routes, and the shortest form falls back on the fixed one if
 * std::to_chars fails.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

namespace {
// The largest count of decimals a pattern may ask for: a float times 10^12 is still exact
// in a double, so the rounding below sees the float's own value.
constexpr int kMaxDecimals = 12;

struct DigitPattern {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Adds to the counts as it scans, so it needs a fresh pattern, and a false return can leave one
// half filled. "00.0#" gives 2 integer digits, 1 least decimal and 2 most.
bool ParseDigitPattern(std::string_view text, DigitPattern& pattern) {
    if (text.empty()) return false;
    bool fraction = false;
    for (char ch : text) {
        if (ch == '.') {
            if (fraction) return false;
            fraction = true;
        } else if (ch == '0' || ch == '#') {
            if (!fraction) {
                if (ch == '0') ++pattern.minIntegerDigits;
            } else {
                // A '0' also fixes every place before it: "#.#0" gives minDecimals 2.
                if (ch == '0') pattern.minDecimals = pattern.maxDecimals + 1;
                ++pattern.maxDecimals;
            }
        } else {
            return false;
        }
    }
    return pattern.maxDecimals <= kMaxDecimals;
}

const char* NonFiniteText(double value) {
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
}
}  // namespace

bool FormatNumber(double value, std::string_view digitPattern, std::string& text) {
    DigitPattern pattern;
    if (!ParseDigitPattern(digitPattern, pattern)) return false;
    if (!std::isfinite(value)) {
        text = NonFiniteText(value);
        return true;
    }
    // std::round takes halves away from zero; the product is exact for floats (see kMaxDecimals).
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, pattern.maxDecimals));
    // The largest double has 309 integer digits; with a point and 12 decimals that is 322
    // characters, so both branches fit.
    char buffer[400];
    if (std::isfinite(scaled)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    } else {
        // Scaling overflowed, so the unscaled magnitude is printed and its point removed, which
        // gives the same kind of digit string.
        std::snprintf(buffer, sizeof buffer, "%.*f", pattern.maxDecimals, std::fabs(value));
        std::string_view printed = buffer;
        std::string joined(printed.substr(0, printed.find('.')));
        if (printed.find('.') != std::string_view::npos) joined += printed.substr(printed.find('.') + 1);
        std::snprintf(buffer, sizeof buffer, "%s", joined.c_str());
    }
    std::string digits = buffer;
    const auto decimals = static_cast<size_t>(pattern.maxDecimals);
    // Leaves at least one digit ahead of the decimals: 0.05 under "0.00" scales to "5", which
    // becomes "005" and splits into "0" and "05".
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    // All zeros give npos, which the min turns into the full length, so the integer part empties
    // and "#.##" writes 0.5 as ".5".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    const auto minInteger = static_cast<size_t>(pattern.minIntegerDigits);
    if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    const auto minDecimals = static_cast<size_t>(pattern.minDecimals);
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.pop_back();
    // Judged on the rounded digits, so -0.004 under "0.00" loses its sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    text = (value < 0.0 && !zero) ? "-" : "";
    text += integer;
    if (!fraction.empty()) text += "." + fraction;
    return true;
}

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::vector<FormatArgument>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (ch == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        // A brace that opens no usable placeholder falls through to the plain copy below, and the
        // scan goes on with the next character.
        if (ch == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view item = pattern.substr(i + 1, close - i - 1);
                std::string_view digits = item.substr(0, item.find(':'));
                const bool hasPattern = digits.size() < item.size();
                // Three digits at most. The loop still runs over longer or non-digit items, but
                // index is then ignored.
                bool numeric = !digits.empty() && digits.size() <= 3;
                size_t index = 0;
                for (char d : digits) {
                    if (d < '0' || d > '9') numeric = false;
                    index = index * 10 + static_cast<size_t>(d - '0');
                }
                if (numeric && index < args.size()) {
                    const FormatArgument& arg = args[index];
                    std::string number;
                    if (hasPattern && arg.numeric &&
                        FormatNumber(arg.number, item.substr(digits.size() + 1), number)) {
                        out += number;
                    } else {
                        out += arg.text;
                    }
                    // Jumps to the closing brace, so the inserted text is not scanned again and
                    // braces in it stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        out += ch;
    }
    return out;
}
}  // namespace detail

std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args) {
    std::vector<detail::FormatArgument> arguments;
    arguments.reserve(args.size());
    // Leaves numeric false, so a digit pattern on these arguments is ignored.
    for (const std::string& text : args) arguments.push_back({text});
    return detail::FormatIndexed(pattern, arguments);
}

std::string FloatToShortestText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return FloatToText(value);
    // std::to_chars writes no terminating zero, so the end pointer bounds the text.
    std::string text(buffer, end);
    if (text == "-0") text = "0";
    return text;
}

std::string FloatToText(float value, int maxDecimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, static_cast<double>(value));
    std::string text = buffer;
    // Without a point the zeros are part of the integer: 100 with no decimals must not shrink to
    // "1".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // Tiny negatives get here: "-0.000000" is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace engine
