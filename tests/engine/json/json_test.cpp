/*
 * Checks the JSON helpers at their edges: broken text, numbers JSON or the target type cannot
 * hold, missing members, unreadable files and extreme nesting. Failures come back as an empty
 * result with a message in an optional error string. Reading and writing share a nesting limit of
 * 256 levels, tested on both sides of the boundary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/json/json.h"

namespace {

TEST(Json, BadTextIsReportedNotThrown) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2,", "nul", "{\"a\":1}}"}) {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Json, NonFiniteFloatsAreNeverWritten) {
    // JSON has no notation for infinity or NaN. Such values are written as 0, both as members and
    // inside arrays, so the text can be parsed again.
    engine::Json value = {{"speed", INFINITY}, {"list", {1.5, NAN, -INFINITY}}, {"ok", 2.5}};
    std::string text = engine::DumpJson(value).value();
    auto back = engine::ParseJson(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ((*back)["speed"], 0.0);
    EXPECT_EQ((*back)["list"][1], 0.0);
    EXPECT_EQ((*back)["ok"], 2.5);
}

TEST(Json, OrderedRecordsKeepTheirFieldOrder) {
    engine::OrderedJson record;
    record["z"] = 1;
    record["a"] = 2;
    // The keys are added in reverse alphabetical order, so a container that sorts its keys would
    // fail here.
    EXPECT_EQ(engine::DumpJson(record), "{\"z\":1,\"a\":2}");
}

TEST(Json, ValueFallsBackOnMissingOrMistypedMembers) {
    auto value = engine::ParseJson(R"({"n": 3, "s": "x"})");
    ASSERT_TRUE(value);
    EXPECT_EQ(engine::JsonValue(*value, "n", 0), 3);
    EXPECT_EQ(engine::JsonValue(*value, "s", 7), 7);
    EXPECT_EQ(engine::JsonValue(*value, "missing", std::string("d")), "d");
    // The value is a bare number with no members at all, and it too gives the fallback.
    EXPECT_EQ(engine::JsonValue(engine::Json(5), "n", 1), 1);
}

TEST(Json, ValueFallsBackOnNumbersTheTypeCannotHold) {
    auto value = engine::ParseJson(R"({"huge": 1e300, "big": 3000000000, "negative": -1, "wide": 1e40,
                                       "fraction": 2.9, "top": 2147483647})");
    ASSERT_TRUE(value);
    // Each fallback has its own limit: 1e300 and 3000000000 exceed an int, -1 does not fit an
    // unsigned type, and 1e40 is above the largest float, about 3.4e38. The same 3000000000 is
    // read properly once the fallback is a 64-bit integer, because the fallback's type picks the
    // target.
    EXPECT_EQ(engine::JsonValue(*value, "huge", 7), 7);
    EXPECT_EQ(engine::JsonValue(*value, "big", 7), 7);
    EXPECT_EQ(engine::JsonValue(*value, "negative", 7u), 7u);
    EXPECT_EQ(engine::JsonValue(*value, "wide", 7.0f), 7.0f);
    EXPECT_EQ(engine::JsonValue(*value, "fraction", 7), 2) << "a fraction read as an int is cut, as before";
    EXPECT_EQ(engine::JsonValue(*value, "top", 7), 2147483647);
    EXPECT_EQ(engine::JsonValue(*value, "big", int64_t{7}), 3000000000);
}

TEST(Json, FilesNameThemselvesInErrors) {
    std::string error;
    EXPECT_FALSE(engine::ReadJsonFile("/no/such/file.json", &error));
    EXPECT_NE(error.find("/no/such/file.json"), std::string::npos);
    std::string path = testing::TempDir() + "broken.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(path) << "{\"a\": [1, 2";
    EXPECT_FALSE(engine::ReadJsonFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
}

// Arrays nested depth deep, built without recursion.
engine::Json NestedArrays(int depth) {
    engine::Json root = engine::Json::array();
    engine::Json* inner = &root;
    for (int i = 1; i < depth; ++i) {
        // The pointer to the innermost array stays valid because each array gets exactly one
        // element and is not touched again. A depth of 3 gives [[[]]].
        inner->push_back(engine::Json::array());
        inner = &inner->back();
    }
    return root;
}

TEST(Json, TextNestedDeeperThanTheLimitIsRefusedBeforeItIsBuilt) {
    // The third text is one level over the limit. The last one is already bad syntax at its third
    // brace, yet the depth message is expected, so depth has to be judged before the grammar.
    for (const std::string& text :
         {std::string(300000, '[') + std::string(300000, ']'), std::string(300000, '['),
          std::string(257, '[') + std::string(257, ']'), "{\"a\":" + std::string(200000, '{')}) {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, &error)) << text.substr(0, 20);
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
        EXPECT_FALSE(engine::ParseOrderedJson(text, &error));
    }
}

TEST(Json, TextAtTheDepthLimitAndBracketsInStringsAreRead) {
    EXPECT_TRUE(engine::ParseJson(std::string(256, '[') + std::string(256, ']')));
    // The string holds 1000 brackets, a quote and a brace, which makes the 1002 characters checked
    // below. A depth scan that took the escaped quote for the end of the string would misread what
    // follows.
    const std::string brackets = "[\"" + std::string(1000, '[') + "\\\"{\"]";
    auto parsed = engine::ParseJson(brackets);
    ASSERT_TRUE(parsed) << "brackets inside a string are text, escaped quotes included";
    EXPECT_EQ((*parsed)[0].get<std::string>().size(), 1002u);
}

TEST(Json, AValueNestedDeeperThanTheLimitIsNotWritten) {
    std::string error;
    EXPECT_FALSE(engine::DumpJson(NestedArrays(300000), -1, &error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    auto atLimit = engine::DumpJson(NestedArrays(256));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(*atLimit, std::string(256, '[') + std::string(256, ']'));
    engine::OrderedJson ordered = engine::OrderedJson::object();
    engine::OrderedJson* inner = &ordered;
    // The root and 300 nested objects make 301 levels, so the limit is seen to cover ordered
    // records and objects too.
    for (int i = 0; i < 300; ++i) {
        (*inner)["next"] = engine::OrderedJson::object();
        inner = &(*inner)["next"];
    }
    EXPECT_FALSE(engine::DumpJson(ordered));
}

}  // namespace
