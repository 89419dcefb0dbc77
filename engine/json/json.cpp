#include "engine/json/json.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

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
}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    return Parse<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    auto parsed = ParseJson(text.str(), &reason);
    if (!parsed && error) *error = file.string() + ": " + reason;
    return parsed;
}

std::string DumpJson(const Json& value, int indent) {
    return Finite(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJson(const OrderedJson& value, int indent) {
    return Finite(value).dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
