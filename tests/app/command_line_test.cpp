#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "app/command_line.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::RunApp;
using testsupport::TempDir;

app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "microbes");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryFlag) {
    auto r = Parse({"--headless", "--frames", "100", "--scene", "Play", "--seed", "42", "--data-dir",
                    "/tmp/x", "--window", "800x600", "--fullscreen", "--screenshot", "shot.png"});
    ASSERT_TRUE(r.run) << r.output;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 100);
    EXPECT_FALSE(r.options.seconds);
    EXPECT_EQ(r.options.scene, "Play");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 600);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.screenshot, "shot.png");
}

TEST(CommandLine, BadFlagsPrintTheUsageAndExitTwo) {
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames", "5", "--seconds", "2"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--window", "800by600"},
        {"--window", "10x10"},
        {"--seed", "minus"},
    };
    for (const auto& args : cases) {
        auto r = Parse(args);
        EXPECT_FALSE(r.run) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.output.find("Usage"), std::string::npos) << args[0] << ": " << r.output;
    }
}

TEST(CommandLine, HelpExitsZero) {
    auto r = Parse({"--help"});
    EXPECT_FALSE(r.run);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--data-dir"), std::string::npos);
}

TEST(Executable, HeadlessRunForAHundredFramesExitsCleanly) {
    TempDir dir("microbes-app");
    EXPECT_EQ(RunApp("--headless --frames 100 --seed 1 --data-dir " + dir.path().string()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.sqlite"));
}

TEST(Executable, UnusableDataDirectoryFailsAndWritesNothingElsewhere) {
    TempDir dir("microbes-app");
    std::filesystem::path file = dir.path() / "plain-file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    TempDir home("microbes-app");
    std::string env = "HOME=" + home.path().string() + " XDG_DATA_HOME=" + home.path().string() + " ";
    std::string command =
        env + MICROBES_APP_PATH + " --headless --frames 3 --data-dir " + file.string() + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pclose(pipe);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find(file.string()), std::string::npos) << "the error names the directory: " << output;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing may be written to the default place";
}

TEST(Executable, UnknownSceneExitsTwo) {
    TempDir dir("microbes-app");
    EXPECT_EQ(RunApp("--headless --frames 3 --scene NoSuchScene --data-dir " + dir.path().string()), 2);
    EXPECT_EQ(RunApp("--headless --frames 3 --scene 99 --data-dir " + dir.path().string()), 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a refused start must not create the store";
}

}  // namespace
