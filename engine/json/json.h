#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parses text; nullopt with a reason (line and column) when it is not JSON. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);
// Reads and parses a whole file; nullopt with a reason naming the file.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error = nullptr);

// Writes a value as text. Non-finite floats, which JSON cannot hold, become 0 so that what
// is written can always be read back.
std::string DumpJson(const Json& value, int indent = -1);
std::string DumpJson(const OrderedJson& value, int indent = -1);

// Reads a member of an object, falling back when it is missing or of another type.
template <class T>
T JsonValue(const Json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

}  // namespace engine
