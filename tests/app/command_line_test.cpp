/*
 * Checks the command line at two levels. The first calls the parser in process through Parse, with
 * tables of refused and accepted flags that mark the ends of each numeric range. The second starts
 * the real executable and looks at its exit status, its output and the files it leaves behind.
 * Exit status 2 goes with a command line that is refused, 1 with a start that fails for another
 * reason. Temporary folders stand in for the data and home directories, so anything written in the
 * wrong place shows up there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::RunApp;
using testsupport::RunAppWithOutput;
using testsupport::TempDir;

// Puts the program name in front, as in a real argv, so callers list the flags alone. No null
// pointer follows the last argument, so the parser has to go by the count.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "microbes");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Quotes each argument so that empty ones and stray spaces can be seen in a failure message:
// --frames with " 5" is shown as '--frames' ' 5'.
std::string Shown(const std::vector<const char*>& args) {
    std::string shown;
    for (const char* arg : args) shown += std::string(shown.empty() ? "" : " ") + "'" + arg + "'";
    return shown;
}

TEST(CommandLine, ReadsEveryFlag) {
    auto r =
        Parse({"--headless", "--frames", "100", "--scene", "Play", "--seed", "42", "--data-dir", "/tmp/x",
               "--window", "800x600", "--fullscreen", "--screenshot", "shot.png", "--assets", "/tmp/a"});
    ASSERT_TRUE(r.run) << r.output;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 100);
    // The two length flags exclude each other, so seconds has to stay unset when frames is given.
    EXPECT_FALSE(r.options.seconds);
    EXPECT_EQ(r.options.scene, "Play");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 600);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_EQ(r.options.assetsDir, "/tmp/a");
}

// Every refusal: exit code 2, the usage, and the flag named in the message.
struct RefusedFlags {
    std::vector<const char*> args;
    // Text that the message must contain besides the usage; in the table it is the flag at fault.
    const char* named;
};

class RefusedCommandLine : public ::testing::TestWithParam<RefusedFlags> {};

TEST_P(RefusedCommandLine, PrintsTheUsageAndExitsTwo) {
    const RefusedFlags& c = GetParam();
    auto r = Parse(c.args);
    EXPECT_FALSE(r.run) << Shown(c.args);
    EXPECT_EQ(r.exitCode, 2) << Shown(c.args);
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << Shown(c.args) << ": " << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << Shown(c.args) << ": " << r.output;
}

// Many of these values lie one step outside a range: 1000000001 frames, the seed
// 18446744073709551616, which is 2 to the 64th, and a width of 16385. Others are forms that the C
// library's number functions would accept in full or in part, such as "+5", " 5", "5.0", "0x10",
// "1e3", "inf" and "nan"; they are refused because the whole text must be plain decimal. For
// --window, "0x10" reads as width 0 and height 10, below the smallest size of 64.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedCommandLine,
    ::testing::Values(
        RefusedFlags{{"--bogus"}, "--bogus"}, RefusedFlags{{"--frames", "5", "--seconds", "2"}, "--frames"},
        RefusedFlags{{"--frames", "99999999999999999999"}, "--frames"},
        RefusedFlags{{"--frames", "1000000001"}, "--frames"}, RefusedFlags{{"--frames", "0"}, "--frames"},
        RefusedFlags{{"--frames", "0x10"}, "--frames"}, RefusedFlags{{"--frames", "-5"}, "--frames"},
        RefusedFlags{{"--frames", "+5"}, "--frames"}, RefusedFlags{{"--frames", " 5"}, "--frames"},
        RefusedFlags{{"--frames", "5 "}, "--frames"}, RefusedFlags{{"--frames", "5.0"}, "--frames"},
        RefusedFlags{{"--frames", "1e3"}, "--frames"}, RefusedFlags{{"--frames", "ten"}, "--frames"},
        RefusedFlags{{"--frames", ""}, "--frames"}, RefusedFlags{{"--seconds", "0"}, "--seconds"},
        RefusedFlags{{"--seconds", "0.0"}, "--seconds"}, RefusedFlags{{"--seconds", "-1"}, "--seconds"},
        RefusedFlags{{"--seconds", "nan"}, "--seconds"}, RefusedFlags{{"--seconds", "inf"}, "--seconds"},
        RefusedFlags{{"--seconds", "1e3"}, "--seconds"}, RefusedFlags{{"--seconds", "0x10"}, "--seconds"},
        RefusedFlags{{"--seconds", ".5"}, "--seconds"}, RefusedFlags{{"--seconds", "5."}, "--seconds"},
        RefusedFlags{{"--seconds", "1000000000.5"}, "--seconds"}, RefusedFlags{{"--seed", "-1"}, "--seed"},
        RefusedFlags{{"--seed", "18446744073709551616"}, "--seed"},
        RefusedFlags{{"--seed", "99999999999999999999999"}, "--seed"},
        RefusedFlags{{"--seed", "0x10"}, "--seed"}, RefusedFlags{{"--seed", "minus"}, "--seed"},
        RefusedFlags{{"--seed", ""}, "--seed"}, RefusedFlags{{"--window", "800by600"}, "--window"},
        RefusedFlags{{"--window", "10x10"}, "--window"}, RefusedFlags{{"--window", "16385x600"}, "--window"},
        RefusedFlags{{"--window", "0x10"}, "--window"}, RefusedFlags{{"--window", "+800x600"}, "--window"},
        RefusedFlags{{"--window", "800x600x"}, "--window"},
        RefusedFlags{{"--window", "0800x0600 "}, "--window"}, RefusedFlags{{"--data-dir", ""}, "--data-dir"},
        RefusedFlags{{"--screenshot", ""}, "--screenshot"}, RefusedFlags{{"--scene", ""}, "--scene"},
        RefusedFlags{{"--assets", ""}, "--assets"}));

// Accepted numbers are read in decimal, whatever their leading zeros, up to each range's end.
struct AcceptedFlags {
    std::vector<const char*> args;
    // The table fills these fields by position, so an entry that sets a later one writes
    // std::nullopt for those before it. An unset value is compared too: the option must then be
    // unset.
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    // The size expected when --window is not given.
    int width = 1280;
    int height = 720;
};

class AcceptedCommandLine : public ::testing::TestWithParam<AcceptedFlags> {};

TEST_P(AcceptedCommandLine, ReadsDecimalNumbersInsideTheirRanges) {
    const AcceptedFlags& c = GetParam();
    auto r = Parse(c.args);
    ASSERT_TRUE(r.run) << Shown(c.args) << ": " << r.output;
    EXPECT_EQ(r.options.frames, c.frames) << Shown(c.args);
    // The doubles are compared exactly, so the text 0.01 must be read as the same nearest double
    // that the compiler picks for the literal.
    EXPECT_EQ(r.options.seconds, c.seconds) << Shown(c.args);
    EXPECT_EQ(r.options.seed, c.seed) << Shown(c.args);
    EXPECT_EQ(r.options.windowWidth, c.width) << Shown(c.args);
    EXPECT_EQ(r.options.windowHeight, c.height) << Shown(c.args);
}

// The entry without arguments checks the defaults. "010" must give 10, where a reader that took
// the leading zero for octal would give 8. 1000000000 and 18446744073709551615 are the largest
// values accepted, and 64x16384 has the smallest width and the largest height.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, AcceptedCommandLine,
    ::testing::Values(
        AcceptedFlags{{}}, AcceptedFlags{{"--frames", "010"}, 10}, AcceptedFlags{{"--frames", "1"}, 1},
        AcceptedFlags{{"--frames", "1000000000"}, 1000000000},
        AcceptedFlags{{"--seconds", "2.5"}, std::nullopt, 2.5},
        AcceptedFlags{{"--seconds", "0.01"}, std::nullopt, 0.01},
        AcceptedFlags{{"--seconds", "1000000000"}, std::nullopt, 1e9},
        AcceptedFlags{{"--seed", "0"}, std::nullopt, std::nullopt, 0u},
        AcceptedFlags{{"--seed", "007"}, std::nullopt, std::nullopt, 7u},
        AcceptedFlags{{"--seed", "18446744073709551615"}, std::nullopt, std::nullopt, 18446744073709551615u},
        AcceptedFlags{{"--window", "64x16384"}, std::nullopt, std::nullopt, std::nullopt, 64, 16384},
        AcceptedFlags{{"--window", "0800x0600"}, std::nullopt, std::nullopt, std::nullopt, 800, 600}));

TEST(CommandLine, HelpExitsZeroAndStatesTheRanges) {
    auto r = Parse({"--help"});
    // Help is not a refusal, yet run is false as well; the exit code is what tells the two apart.
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"--data-dir", "1 to 1000000000", "0 to 18446744073709551615", "64 to 16384"})
        EXPECT_NE(r.output.find(text), std::string::npos) << text << " in " << r.output;
    // The output must begin with the usage text; more may follow it.
    EXPECT_EQ(app::Usage(), r.output.substr(0, app::Usage().size()));
}

TEST(Executable, HeadlessRunForAHundredFramesExitsCleanly) {
    TempDir dir("microbes-app");
    EXPECT_EQ(RunApp("--headless --frames 100 --seed 1 --data-dir " + dir.path().string()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.sqlite"));
}

TEST(Executable, UnusableDataDirectoryFailsAndWritesNothingElsewhere) {
    TempDir dir("microbes-app");
    // The data directory given below is an ordinary file, so no store can be created inside it.
    std::filesystem::path file = dir.path() / "plain-file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    TempDir home("microbes-app");
    // Both variables that lead to the default data folder point to an empty temporary one, so a
    // silent fallback would leave files where the test can see them. The space at the end
    // separates the settings from the executable's path.
    const std::string env = "HOME=" + home.path().string() + " XDG_DATA_HOME=" + home.path().string() + " ";
    auto run = RunAppWithOutput("--headless --frames 3 --data-dir " + file.string(), env);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(file.string()), std::string::npos)
        << "the error names the directory: " << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing may be written to the default place";
}

TEST(Executable, ARelativeHomeIsNoPlaceForTheData) {
    TempDir dir("microbes-app");
    // XDG_DATA_HOME is removed so that only HOME is left to give a place, and "." would mean the
    // folder the game was started in. No --data-dir is passed, since that would settle the
    // question.
    auto run = RunAppWithOutput("--headless --frames 3",
                                "cd " + dir.path().string() + " && env -u XDG_DATA_HOME HOME=. ");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no data directory"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is written where the game was started";
}

// Refusals found after parsing, before the first frame: each writes nothing.
struct RefusedRun {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string args;
    int status;
    const char* message;
};

class RefusedStart : public ::testing::TestWithParam<RefusedRun> {};

TEST_P(RefusedStart, ExitsBeforeTheFirstFrameAndWritesNothing) {
    TempDir dir("microbes-app");
    // The frame count is the largest one accepted, so a run that got past the check would go on
    // for a very long time and could not pass for an early exit.
    auto run = RunAppWithOutput(GetParam().args + " --headless --frames 1000000000 --data-dir " +
                                dir.path().string());
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a refused start must not create the store";
}

// These cases go through the shell, where '' becomes an empty argument. Scene problems are
// reported with status 2 like other command line errors, while a screenshot path that can't be
// used gives 1.
INSTANTIATE_TEST_SUITE_P(
    Executable, RefusedStart,
    ::testing::Values(RefusedRun{"UnknownSceneName", "--scene NoSuchScene", 2, "Usage"},
                      RefusedRun{"SceneIndexPastTheLast", "--scene 99", 2, "unknown scene '99'"},
                      RefusedRun{"NegativeSceneIndex", "--scene -1", 2, "Usage"},
                      RefusedRun{"EmptyDataDirectory", "--data-dir ''", 2, "--data-dir"},
                      RefusedRun{"ScreenshotInAMissingFolder", "--screenshot /nonexistent-folder/shot.png", 1,
                                 "can't save the screenshot /nonexistent-folder/shot.png"},
                      RefusedRun{"ScreenshotOverAFolder", "--screenshot /tmp", 1, "not a file"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Executable, FramesAreCountedInDecimal) {
    TempDir dir("microbes-app");
    const std::string shot = (dir.path() / "shot.png").string();
    auto run = RunAppWithOutput("--frames 010 --screenshot " + shot + " --window 64x64 --data-dir " +
                                dir.path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    // Read as octal, 010 would stop at frame 8. The space after the number keeps a longer one such
    // as 100 from matching.
    EXPECT_NE(run.output.find("Saved the picture of frame 10 "), std::string::npos) << run.output;
}

}  // namespace
