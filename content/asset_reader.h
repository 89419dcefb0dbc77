#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/json/json.h"

namespace content {

// The parsed JSON of a file in the assets folder, or of a text standing in for it; none,
// with the reason in errors, when it cannot be read.
std::optional<engine::Json> ReadAssetFile(const char* name, std::vector<std::string>& errors);
std::optional<engine::Json> ParseAssetText(std::string_view text, const char* name,
                                           std::vector<std::string>& errors);
// The document itself: anything but an object gives one error, not one per missing member.
bool IsDocument(const engine::Json& json, const char* name, std::vector<std::string>& errors);

// The counts the data may ask for: each is built one object, bone or corner at a time.
struct Range {
    int min;
    int max;
};

// Reads JSON values into specs, noting each problem under the path it was found at and
// leaving the value at its default. Members are reached by pointer, never copied, and
// every type is checked before a value is read, so no document makes it throw.
class AssetReader {
public:
    using Json = engine::Json;

    explicit AssetReader(std::vector<std::string>& errors) : errors(errors) {}

    void Error(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

    static const Json* Find(const Json& object, const char* key);
    const Json* Required(const Json& object, const char* key, const std::string& where);
    // A member that must hold an array (or an object); null, and noted, when it does not.
    const Json* Array(const Json& object, const char* key, const std::string& where, bool required = true) {
        return Typed(object, key, where, required, &Json::is_array, "an array");
    }
    const Json* Object(const Json& object, const char* key, const std::string& where, bool required = true) {
        return Typed(object, key, where, required, &Json::is_object, "an object");
    }

    template <class T>
    T Get(const Json& object, const char* key, const std::string& where, T fallback) {
        const Json* member = Required(object, key, where);
        return member ? As<T>(*member, key, where, fallback) : fallback;
    }
    template <class T>
    T Optional(const Json& object, const char* key, const std::string& where, T fallback) {
        const Json* member = Find(object, key);
        return member ? As<T>(*member, key, where, fallback) : fallback;
    }
    // A whole number inside its range; fractions are cut toward zero, as for any int.
    int Count(const Json& object, const char* key, const std::string& where, Range range, int fallback,
              bool required = true);
    // The strings of an array member; what is not a string is noted and left out.
    std::vector<std::string> Strings(const Json& object, const char* key, const std::string& where);

    std::vector<float> Numbers(const Json& object, const char* key, const std::string& where, size_t count);
    // The numbers of an array of exactly count floats; empty for anything else.
    static std::vector<float> NumbersIn(const Json& list, size_t count);
    engine::Color ColorOf(const Json& object, const char* key, const std::string& where);
    engine::Vector2 VectorOf(const Json& object, const char* key, const std::string& where);
    engine::Vector3 Vector3Of(const Json& object, const char* key, const std::string& where);
    // A number above 0; the fallback, noted, for anything else.
    float Positive(const Json& object, const char* key, const std::string& where, float fallback);

private:
    template <class T>
    T As(const Json& value, const char* key, const std::string& where, T fallback) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_string()) return value.get<std::string>();
            Error(where, engine::Format("'{0}' must be a string", key));
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value.is_boolean()) return value.get<bool>();
            Error(where, engine::Format("'{0}' must be true or false", key));
        } else {
            if (value.is_number() && engine::detail::NumberFits<T>(value)) return value.get<T>();
            Error(where, engine::Format(
                             value.is_number() ? "'{0}' is out of range" : "'{0}' must be a number", key));
        }
        return fallback;
    }
    const Json* Typed(const Json& object, const char* key, const std::string& where, bool required,
                      bool (Json::*is)() const noexcept, const char* what);

    std::vector<std::string>& errors;
};

}  // namespace content
