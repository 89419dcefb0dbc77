/*
 * Turns JSON into checked values and collects every problem as text in a list owned by the caller.
 * The free functions obtain a document and test that it is an object; AssetReader then looks
 * members up, checks their type and range, and falls back to a default when a check fails. Lookups
 * go through Find, which is silent, or Required, which notes a missing member, and the typed
 * readers build on these two. Reading goes on after an error, so one pass can report many.
 */
#include "content/asset_reader.h"

#include <cmath>
#include <filesystem>

#include "engine/platform/paths.h"

namespace content {

std::optional<engine::Json> ReadAssetFile(const char* name, std::vector<std::string>& errors) {
    std::string error;
    // The reader's message is stored as it comes, whereas ParseAssetText puts the name in front,
    // as a bare text has no path of its own.
    auto json = engine::ReadJsonFile(engine::Paths::assetsDirectory() / name, &error);
    if (!json) errors.push_back(error);
    return json;
}

std::optional<engine::Json> ParseAssetText(std::string_view text, const char* name,
                                           std::vector<std::string>& errors) {
    std::string error;
    auto json = engine::ParseJson(text, &error);
    if (!json) errors.push_back(std::string(name) + ": " + error);
    return json;
}

bool IsDocument(const engine::Json& json, const char* name, std::vector<std::string>& errors) {
    if (json.is_object()) return true;
    errors.push_back(std::string(name) + ": must hold an object");
    return false;
}

// The pointer leads into the document itself, so it holds only while that document lives and is
// not changed. A member whose value is JSON null counts as found.
const engine::Json* AssetReader::Find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const engine::Json* AssetReader::Required(const Json& object, const char* key, const std::string& where) {
    const Json* member = Find(object, key);
    if (!member) Error(where, engine::Format("'{0}' is missing", key));
    return member;
}

int AssetReader::Count(const Json& object, const char* key, const std::string& where, Range range,
                       int fallback, bool required) {
    const Json* member = required ? Required(object, key, where) : Find(object, key);
    if (!member) return fallback;
    if (!member->is_number()) {
        Error(where, engine::Format("'{0}' must be a number", key));
        return fallback;
    }
    // The fraction is cut before the range test: with a range of 1 to 3, 3.9 passes as 3 while 0.9
    // becomes 0 and is refused. The test is done in double because converting a value beyond int's
    // range, such as 1e300, would be undefined.
    const double value = std::trunc(member->get<double>());
    if (value < range.min || value > range.max) {
        // Shows the value as written in the document, 0.9 rather than the cut 0.
        Error(where, engine::Format("'{0}' is {1}; it must be from {2} to {3}", key, member->dump(),
                                    range.min, range.max));
        return fallback;
    }
    return static_cast<int>(value);
}

std::vector<std::string> AssetReader::Strings(const Json& object, const char* key, const std::string& where) {
    std::vector<std::string> strings;
    const Json* list = Array(object, key, where);
    if (!list) return strings;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (entry.is_string()) {
            strings.push_back(entry.get<std::string>());
        } else {
            // The index is that of the document's array, so the path stays right even after
            // earlier entries were left out and the result is shorter.
            Error(engine::Format("{0}.{1}[{2}]", where, key, i), "must be a string");
        }
    }
    return strings;
}

// Returns exactly count numbers whatever the input, zeros on failure; ColorOf and the vector
// readers index the result without a check and depend on this.
std::vector<float> AssetReader::Numbers(const Json& object, const char* key, const std::string& where,
                                        size_t count) {
    const Json* list = Required(object, key, where);
    std::vector<float> numbers = list ? NumbersIn(*list, count) : std::vector<float>{};
    if (numbers.size() == count) return numbers;
    // A missing member was already noted by Required, so only a present but unusable one is
    // reported here.
    if (list) Error(where, engine::Format("'{0}' needs {1} numbers", key, count));
    return std::vector<float>(count, 0.0f);
}

// All or nothing: four entries where three are wanted, or a single one that isn't a number fitting
// a float, give an empty result rather than a partial one.
std::vector<float> AssetReader::NumbersIn(const Json& list, size_t count) {
    if (!list.is_array() || list.size() != count) return {};
    std::vector<float> numbers;
    for (const Json& number : list) {
        if (!number.is_number() || !engine::detail::NumberFits<float>(number)) return {};
        numbers.push_back(number.get<float>());
    }
    return numbers;
}

engine::Color AssetReader::ColorOf(const Json& object, const char* key, const std::string& where) {
    auto n = Numbers(object, key, where, 4);
    return {n[0], n[1], n[2], n[3]};
}

engine::Vector2 AssetReader::VectorOf(const Json& object, const char* key, const std::string& where) {
    auto n = Numbers(object, key, where, 2);
    return {n[0], n[1]};
}

engine::Vector3 AssetReader::Vector3Of(const Json& object, const char* key, const std::string& where) {
    auto n = Numbers(object, key, where, 3);
    return {n[0], n[1], n[2]};
}

// The fallback should itself be above 0. A missing member makes Get note it and return the
// fallback, which then passes the test; a fallback of 0 would fail it and add a second error.
float AssetReader::Positive(const Json& object, const char* key, const std::string& where, float fallback) {
    const float value = Get<float>(object, key, where, fallback);
    if (value > 0.0f) return value;
    Error(where, engine::Format("'{0}' is {1}; it must be above 0", key, value));
    return fallback;
}

// The predicate is a pointer to one of Json's own type tests, which lets Array and Object share
// this code. Null means missing or of the wrong type, and only a missing optional member leaves no
// error.
const engine::Json* AssetReader::Typed(const Json& object, const char* key, const std::string& where,
                                       bool required, bool (Json::*is)() const noexcept, const char* what) {
    const Json* member = required ? Required(object, key, where) : Find(object, key);
    if (!member || (member->*is)()) return member;
    Error(where, engine::Format("'{0}' must be {1}", key, what));
    return nullptr;
}

}  // namespace content
