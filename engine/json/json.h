#pragma once

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Copying, comparing and writing a value recurse once per level, so deeper documents are
// refused before they are built: an array or object inside another counts one level more.
inline constexpr int kMaxJsonDepth = 256;

// Parses text; nullopt with a reason (line and column) when it is not JSON or is nested
// deeper than kMaxJsonDepth. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);
// Reads and parses a whole file; nullopt with a reason naming the file.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error = nullptr);

// Writes a value as text. Non-finite floats, which JSON cannot hold, become 0 so that what
// is written can always be read back. A value nested deeper than kMaxJsonDepth is not
// written: nullopt with the reason.
std::optional<std::string> DumpJson(const Json& value, int indent = -1, std::string* error = nullptr);
std::optional<std::string> DumpJson(const OrderedJson& value, int indent = -1, std::string* error = nullptr);

namespace detail {
// Whether a JSON number converts to T without leaving T's range (converting would be
// undefined behaviour); anything but a number is left to the conversion to judge.
template <class T>
bool NumberFits(const Json& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return !value.is_number_float() ||
               std::fabs(value.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (value.is_number_unsigned()) return std::in_range<T>(value.get<uint64_t>());
        if (value.is_number_integer()) return std::in_range<T>(value.get<int64_t>());
        if (!value.is_number_float()) return true;
        // Fractions are cut toward zero, so the bounds lie one past the limits.
        double d = value.get<double>();
        return d > static_cast<double>(std::numeric_limits<T>::lowest()) - 1.0 &&
               d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    } else {
        return true;
    }
}
}  // namespace detail

// Reads a member of an object, falling back when it is missing, of another type or a
// number that the type cannot hold.
template <class T>
T JsonValue(const Json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end() || it->is_null() || !detail::NumberFits<T>(*it)) return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

}  // namespace engine
