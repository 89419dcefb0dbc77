#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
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
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

// Replaces "{0}", "{1}" … with the arguments; "{{" and "}}" are literal braces, and a
// placeholder without an argument stays as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatIndexed(pattern, {detail::ToText(args)...});
}

// The same with arguments already written as texts.
inline std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args) {
    return detail::FormatIndexed(pattern, args);
}

// Float as text without trailing zeros ("1.5", "2", "0.25").
std::string FloatToText(float value, int maxDecimals = 6);
// The shortest text that reads back as the same float, with "." whatever the locale
// ("2.5", "3", "1e-07"); "NaN", "Infinity" and "-Infinity" for the others.
std::string FloatToShortestText(float value);

}  // namespace engine
