/*
 * Reads and writes JSON text with a limit on nesting, for both the sorted and the
 * insertion-ordered value type. Reading scans the raw text for depth first and only then lets the
 * parser build a value; writing measures the value first and only then runs the recursive clean-up
 * and dump. In both directions a refusal is an empty optional, with the reason stored if the
 * caller passed a string for it.
 */
#include "engine/json/json.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/format.h"

namespace engine {

namespace {
// Finds where the text first opens more than kMaxJsonDepth arrays and objects; brackets
// inside strings do not count. Text that is not JSON is left to the parser to refuse.
bool TextTooDeep(std::string_view text, size_t& line, size_t& column) {
    int depth = 0;
    bool inString = false;
    line = 1;
    column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Counted before the character is examined, so columns start at 1; a newline sets it back
        // to 0 for the next line.
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\') {
                ++i;
                ++column;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 257th bracket open at once is the first one refused, and line and column then
            // point at it.
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            // Clamped at zero so that stray closing brackets cannot hide the depth of what
            // follows.
            depth = std::max(0, depth - 1);
        }
    }
    return false;
}

// Walks the value without recursing, so any depth can be measured safely.
template <class J>
bool ValueTooDeep(const J& value) {
    // The top value counts as level 1, which matches the count made on text. The pointers stay
    // valid because the value is not changed during the walk.
    std::vector<std::pair<const J*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        // Only arrays and objects take up a level; a number inside 256 nested arrays is still
        // accepted.
        if (!node->is_structured()) continue;
        if (depth > kMaxJsonDepth) return true;
        for (const J& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

std::string DepthError() {
    return Format("nested deeper than {0} levels", kMaxJsonDepth);
}

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
    size_t line = 0;
    size_t column = 0;
    if (TextTooDeep(text, line, column)) {
        if (error) *error = Format("{0} at line {1}, column {2}", DepthError(), line, column);
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

// Recurses once per level, so Dump calls it only after ValueTooDeep has passed the value.
// Containers are copied and their items replaced, which leaves the caller's value untouched.
template <class J>
J Finite(const J& value) {
    if (value.is_number_float()) {
        double d = value.template get<double>();
        return std::isfinite(d) ? value : J(0.0);
    }
    if (value.is_array() || value.is_object()) {
        J copy = value;
        for (auto& item : copy) item = Finite(item);
        return copy;
    }
    return value;
}

template <class J>
std::optional<std::string> Dump(const J& value, int indent, std::string* error) {
    if (ValueTooDeep(value)) {
        if (error) *error = "not written: " + DepthError();
        return std::nullopt;
    }
    // Invalid UTF-8 in strings is written as the replacement character instead of making dump
    // throw; valid non-ASCII text is not escaped.
    return Finite(value).dump(indent, ' ', false, J::error_handler_t::replace);
}
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    return Parse<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
    // Binary mode keeps the bytes as they are on disk, without line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    // An empty file gives empty text, which the parser refuses like other malformed input.
    auto parsed = ParseJson(text.str(), &reason);
    if (!parsed && error) *error = file.string() + ": " + reason;
    return parsed;
}

std::optional<std::string> DumpJson(const Json& value, int indent, std::string* error) {
    return Dump(value, indent, error);
}

std::optional<std::string> DumpJson(const OrderedJson& value, int indent, std::string* error) {
    return Dump(value, indent, error);
}

}  // namespace engine
