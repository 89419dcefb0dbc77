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
    engine::Json value = {{"speed", INFINITY}, {"list", {1.5, NAN, -INFINITY}}, {"ok", 2.5}};
    std::string text = engine::DumpJson(value);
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
    EXPECT_EQ(engine::DumpJson(record), "{\"z\":1,\"a\":2}");
}

TEST(Json, ValueFallsBackOnMissingOrMistypedMembers) {
    auto value = engine::ParseJson(R"({"n": 3, "s": "x"})");
    ASSERT_TRUE(value);
    EXPECT_EQ(engine::JsonValue(*value, "n", 0), 3);
    EXPECT_EQ(engine::JsonValue(*value, "s", 7), 7);
    EXPECT_EQ(engine::JsonValue(*value, "missing", std::string("d")), "d");
    EXPECT_EQ(engine::JsonValue(engine::Json(5), "n", 1), 1);
}

TEST(Json, FilesNameThemselvesInErrors) {
    std::string error;
    EXPECT_FALSE(engine::ReadJsonFile("/no/such/file.json", &error));
    EXPECT_NE(error.find("/no/such/file.json"), std::string::npos);
    std::string path = testing::TempDir() + "broken.json";
    std::ofstream(path) << "{\"a\": [1, 2";
    EXPECT_FALSE(engine::ReadJsonFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
}

}  // namespace
