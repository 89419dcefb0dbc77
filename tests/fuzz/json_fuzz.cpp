/*
 * Parses the input once as plain and once as ordered JSON, and has each document that parses
 * written, read back and written again. Text that does not parse is no failure; that half is just
 * skipped.
 */
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/json/json.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Whatever the reading helpers are asked for, they fall back instead of throwing.
void ReadEveryMember(const engine::Json& object) {
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        // Each member is asked for as six types whatever it holds, so mismatches are certain. The
        // results are dropped, as only a throw would matter.
        engine::JsonValue(object, key, 0);
        engine::JsonValue(object, key, 0.0f);
        engine::JsonValue(object, key, uint64_t{0});
        engine::JsonValue(object, key, false);
        engine::JsonValue(object, key, std::string());
        engine::JsonValue(object, key, std::vector<float>());
    }
}

template <class J>
void RoundTrip(const J& value) {
    auto written = engine::DumpJson(value);
    fuzzing::Expect(written.has_value(), "a parsed document could not be written");
    std::string error;
    std::optional<J> again;
    // Decided at compile time, so each J only compiles the parser whose result it can hold.
    if constexpr (std::is_same_v<J, engine::OrderedJson>) {
        again = engine::ParseOrderedJson(*written, &error);
    } else {
        again = engine::ParseJson(*written, &error);
    }
    fuzzing::Expect(again.has_value(), "what was written does not parse: " + error);
    // Compares the written texts rather than the values, so a change in member order or number
    // format counts too.
    fuzzing::Expect(engine::DumpJson(*again) == written, "writing what was read back changes it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto value = engine::ParseJson(text)) {
        RoundTrip(*value);
        ReadEveryMember(*value);
    }
    if (auto ordered = engine::ParseOrderedJson(text)) RoundTrip(*ordered);
    return 0;
}
