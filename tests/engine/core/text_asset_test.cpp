/*
 * Writes files into a temporary directory and checks that loading keeps their bytes unchanged and
 * reports failures through the error string.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/text_asset.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TextAsset, HoldsTheFilesBytesUnderItsName) {
    testsupport::TempDir dir("text-asset");
    // The length is given because the text contains a zero byte; 20 counts the 19 characters
    // written and the literal's closing zero.
    const std::string bytes = std::string("Key,English\r\nA,\xff\0b\n", 20);
    // Binary mode keeps the line ends as they are, and the temporary stream closes the file before
    // it is loaded.
    std::ofstream(dir.path() / "phrases.csv", std::ios::binary) << bytes;
    std::string error;
    auto asset = engine::TextAsset::Load(dir.path() / "phrases.csv", &error);
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_EQ(asset->name, "phrases");
    EXPECT_EQ(asset->text, bytes);
}

TEST(TextAsset, AFileThatCannotBeReadIsReportedWithItsPath) {
    testsupport::TempDir dir("text-asset");
    std::string error;
    EXPECT_EQ(engine::TextAsset::Load(dir.path() / "missing.csv", &error), nullptr);
    EXPECT_NE(error.find("missing.csv"), std::string::npos) << error;
    EXPECT_EQ(engine::TextAsset::Load(dir.path(), &error), nullptr) << "a directory is no text";
}

}  // namespace
