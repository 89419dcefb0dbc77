/*
 * Writes small settings files into a temporary directory, loads them through Config and checks the
 * values, the return codes and the log lines that come back. Config is reached through static
 * calls, so what a test loads or sets stays visible to its later lookups. Three sources can answer
 * for a key, and the tests pin their order: a value set by the program, then the environment once
 * it is enabled, then the file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/platform/config.h"
#include "tests/support/headless.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Config;

class ConfigTest : public testsupport::HeadlessTest {
protected:
    std::filesystem::path Write(const std::string& text) {
        // The name is fixed because the malformed-line test expects it in the log, as in
        // "microbes.conf:2:".
        const auto path = dir.path() / "microbes.conf";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed on to be loaded.
        std::ofstream(path) << text;
        return path;
    }
    testsupport::TempDir dir{"config-test"};
};

TEST_F(ConfigTest, AFileHoldsKeyValueLinesWithCommentsAndSpaces) {
    // Only the first equals sign of a line splits it, and spaces around key and value are dropped,
    // so the interstitial line yields "unit/1 = with equals".
    const auto path = Write(
        "# ad identifiers\n"
        "ads.admob.app_id = app-123\n"
        "  ads.admob.interstitial=unit/1 = with equals  \n"
        "\n"
        "empty.value =\n"
        "ads.admob.app_id = app-456\n");
    std::string error;
    ASSERT_TRUE(Config::LoadFile(path, &error)) << error;
    EXPECT_EQ(Config::Get("ads.admob.app_id"), "app-456") << "the last line of a key wins";
    EXPECT_EQ(Config::Get("ads.admob.interstitial"), "unit/1 = with equals");
    // A key with nothing after its equals sign is present and empty, unlike an absent key, which
    // gives nullopt.
    EXPECT_EQ(Config::Get("empty.value"), "");
    EXPECT_EQ(Config::Get("not.there"), std::nullopt);
    EXPECT_EQ(Config::GetString("not.there", "fallback"), "fallback");
}

TEST_F(ConfigTest, MalformedLinesAreNamedAndSkipped) {
    const auto path = Write("good = 1\njust words\n= no key\nalso.good = 2\n");
    ASSERT_TRUE(Config::LoadFile(path));
    EXPECT_EQ(Config::Get("good"), "1");
    EXPECT_EQ(Config::Get("also.good"), "2");
    EXPECT_TRUE(log().Contains("microbes.conf:2: not a \"key = value\" line; skipped."));
    EXPECT_TRUE(log().Contains("microbes.conf:3:"));
}

TEST_F(ConfigTest, AMissingFileHoldsNothingAndAnUnreadableOneIsAnError) {
    // Set before the load to show that a missing file counts as success and leaves earlier values
    // alone.
    Config::Set("kept", "yes");
    EXPECT_TRUE(Config::LoadFile(dir.path() / "none.conf"));
    EXPECT_EQ(Config::Get("kept"), "yes");
    std::string error;
    EXPECT_FALSE(Config::LoadFile(dir.path(), &error)) << "a directory can't be read as a file";
    EXPECT_NE(error.find("can't be read"), std::string::npos) << error;
}

TEST_F(ConfigTest, TheEnvironmentWinsOverTheFileAndTheProgramOverBoth) {
    ASSERT_TRUE(Config::LoadFile(Write("ads.engine.game_id = from-file\n")));
    // The variable's name is the key in upper case with dots turned into underscores, after a
    // MICROBES_ prefix.
    EXPECT_EQ(Config::EnvironmentName("ads.engine.game_id"), "MICROBES_ADS_ENGINE_GAME_ID");
    ::setenv("MICROBES_ADS_ENGINE_GAME_ID", "from-env", 1);
    EXPECT_EQ(Config::Get("ads.engine.game_id"), "from-file") << "tests read no environment";
    // The variable was already set for the lookup above, so this switch alone changes the answer
    // from the file's value to the environment's.
    Config::SetEnvironmentEnabled(true);
    EXPECT_EQ(Config::Get("ads.engine.game_id"), "from-env");
    Config::Set("ads.engine.game_id", "from-program");
    EXPECT_EQ(Config::Get("ads.engine.game_id"), "from-program");
    ::unsetenv("MICROBES_ADS_ENGINE_GAME_ID");
}

TEST_F(ConfigTest, NumbersThatAreNotNumbersFallBackWithALogLine) {
    struct Case {
        const char* text;
        float expected;
    };
    // Surrounding spaces are accepted, but the whole text must be a finite number: "3 apples" is
    // not read as 3, and "inf" and "nan" take the fallback too.
    for (const Case& c : {Case{"1.5", 1.5f}, Case{" 2 ", 2.0f}, Case{"-0.25", -0.25f}, Case{"abc", 7.0f},
                          Case{"3 apples", 7.0f}, Case{"", 7.0f}, Case{"inf", 7.0f}, Case{"nan", 7.0f}}) {
        Config::Set("n", c.text);
        EXPECT_FLOAT_EQ(Config::GetFloat("n", 7.0f), c.expected) << "'" << c.text << "'";
    }
    EXPECT_FLOAT_EQ(Config::GetFloat("unset", 7.0f), 7.0f);
    EXPECT_TRUE(log().Contains("Setting n = 'abc' is not a number; 7 is used."));
}

TEST_F(ConfigTest, TheDefaultFileLivesInTheUsersConfigDirectory) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv calls below may invalidate the pointer from getenv; afterwards the
    // pointer serves only to tell unset from set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(Config::DefaultFile(), std::filesystem::path("/somewhere/config/microbes/microbes.conf"));
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    const auto fallback = Config::DefaultFile();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->filename(), "microbes.conf");
    // Two levels above the file, past its own folder, must be ".config", as in
    // .config/microbes/microbes.conf.
    EXPECT_EQ(fallback->parent_path().parent_path().filename(), ".config");
    if (old) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
