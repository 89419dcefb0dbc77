#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace detail {
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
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
        if (ch == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool numeric = digits.size() <= 3;
                size_t index = 0;
                for (char d : digits) {
                    if (d < '0' || d > '9') numeric = false;
                    index = index * 10 + static_cast<size_t>(d - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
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

namespace {
const char* NonFiniteText(float value) {
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
}
}  // namespace

std::string FloatToShortestText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return FloatToText(value);
    std::string text(buffer, end);
    if (text == "-0") text = "0";
    return text;
}

std::string FloatToText(float value, int maxDecimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, static_cast<double>(value));
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace engine
