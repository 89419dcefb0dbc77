#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
// One argument of a pattern: its text, and its value when it is a number.
struct FormatArgument {
    std::string text;
    bool numeric = false;
    double number = 0.0;
};

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <class T>
FormatArgument ToArgument(const T& value) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
        return {ToText(value), true, static_cast<double>(value)};
    } else {
        return {ToText(value)};
    }
}
std::string FormatIndexed(std::string_view pattern, const std::vector<FormatArgument>& args);
}  // namespace detail

// Replaces "{0}", "{1}" … with the arguments; "{{" and "}}" are literal braces, and a
// placeholder without an argument stays as it is. A number's placeholder may carry a digit
// pattern, as in "{0:0}", "{0:0.00}" or "{0:00.##}": a '0' is a digit always shown, a '#' one
// shown only when it is not a leading or trailing zero. The value is rounded to the pattern's
// decimals, halves away from zero, and a result that shows only zeros has no minus sign. Any
// other pattern, or one on a text, shows the argument as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatIndexed(pattern, {detail::ToArgument(args)...});
}

// The same with arguments already written as texts.
std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args);

// A number written by a digit pattern of Format ("0", "0.00", "#.##"); false, leaving the
// text alone, when the pattern is not one.
bool FormatNumber(double value, std::string_view digitPattern, std::string& text);

// Float as text without trailing zeros ("1.5", "2", "0.25").
std::string FloatToText(float value, int maxDecimals = 6);
// The shortest text that reads back as the same float, with "." whatever the locale
// ("2.5", "3", "1e-07"); "NaN", "Infinity" and "-Infinity" for the others.
std::string FloatToShortestText(float value);

}  // namespace engine
