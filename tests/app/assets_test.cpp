/*
 * Runs the real game in temporary folders to check where it finds its assets and how it stops when
 * they are absent or malformed. One group of tests installs or copies the executable and relies on
 * the folders around it, the other names a folder with --assets. RunFrom starts each of these runs
 * except the last, with the working directory and the data folder chosen by the test. Refusals are
 * recognized by exit status 1 together with the path or member named in the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/run_app.h"
#include "tests/support/headless.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::RunAppWithOutput;
using testsupport::RunCommand;
using testsupport::TempDir;

// A short headless run started in `folder`, its data kept in `data`.
testsupport::CommandRun RunFrom(const fs::path& folder, const fs::path& executable, const fs::path& data,
                                const std::string& flags = "") {
    // The cd keeps the test's own working directory from helping the search for assets. If it
    // fails, the game is not started and the status is not zero. The flags go to the shell as they
    // are, so a path inside them must be quoted by the caller.
    return RunCommand("cd " + Quoted(folder) + " && " + Quoted(executable) +
                      " --headless --frames 10 --data-dir " + Quoted(data) + " " + flags);
}

TEST(InstalledGame, RunsFromAnotherFolderWithTheAssetsInstalledBesideIt) {
    TempDir prefix("microbes-prefix");
    // A second folder, apart from the install prefix, serves as the working directory, so assets
    // can't be found relative to it.
    TempDir elsewhere("microbes-elsewhere");
    auto install = RunCommand(Quoted(MICROBES_CMAKE) + " --install " + Quoted(MICROBES_BUILD_DIR) +
                              " --prefix " + Quoted(prefix.path()));
    ASSERT_EQ(install.status, 0) << install.output;
    const fs::path executable = prefix.path() / "bin" / "microbes";
    // The later checks all depend on the installed executable, so the test stops here when it is
    // absent and shows what the install printed.
    ASSERT_TRUE(fs::is_regular_file(executable)) << install.output;
    const fs::path assets = prefix.path() / "share" / "microbes" / "assets";
    for (const char* file : {"play.json", "items.json"})
        EXPECT_TRUE(fs::is_regular_file(assets / file)) << file;

    for (const char* scene : {"MainMenu", "Play"}) {
        auto run =
            RunFrom(elsewhere.path(), executable, elsewhere.path() / "data", std::string("--scene ") + scene);
        EXPECT_EQ(run.status, 0) << scene << "\n" << run.output;
    }

    // The installed copy is the one read, not the sources the game was built from.
    std::ofstream(assets / "play.json", std::ios::trunc) << "{";
    // A lone brace is not complete JSON, so a run that reads the installed file has to stop and
    // name it. A run that read the source folder would still exit with 0.
    auto broken = RunFrom(elsewhere.path(), executable, elsewhere.path() / "data", "--scene Play");
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find((assets / "play.json").string()), std::string::npos) << broken.output;
}

TEST(InstalledGame, WithoutItsAssetsItNamesEveryPlaceItLookedAndStops) {
    TempDir moved("microbes-moved");
    fs::create_directories(moved.path() / "bin");
    const fs::path executable = moved.path() / "bin" / "microbes";
    // Only the executable is copied, so neither share/microbes/assets beside bin nor bin/assets
    // exists.
    fs::copy_file(MICROBES_APP_PATH, executable);

    auto run = RunFrom(moved.path(), executable, moved.path() / "data");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no assets folder"), std::string::npos) << run.output;
    for (const fs::path& tried :
         {moved.path() / "share" / "microbes" / "assets", moved.path() / "bin" / "assets"})
        EXPECT_NE(run.output.find(tried.string()), std::string::npos) << "not named: " << tried << "\n"
                                                                      << run.output;
    EXPECT_NE(run.output.find("--assets"), std::string::npos) << "the way out is named: " << run.output;
    EXPECT_FALSE(fs::exists(moved.path() / "data")) << "a refused start writes nothing";
}

TEST(AssetsFlag, TheGivenFolderIsTheOneRead) {
    TempDir dir("microbes-assets");
    fs::copy(testsupport::kAssetsDirectory, dir.path() / "copy", fs::copy_options::recursive);
    auto run = RunFrom(dir.path(), MICROBES_APP_PATH, dir.path() / "data",
                       "--assets " + Quoted(dir.path() / "copy"));
    EXPECT_EQ(run.status, 0) << run.output;

    // The folder exists but holds no files. The error must name play.json inside it, which shows
    // that the search did not move on to another folder.
    fs::create_directories(dir.path() / "empty");
    run = RunFrom(dir.path(), MICROBES_APP_PATH, dir.path() / "data",
                  "--assets " + Quoted(dir.path() / "empty"));
    EXPECT_EQ(run.status, 1) << "the folder beside the executable must not stand in for the one given";
    EXPECT_NE(run.output.find((dir.path() / "empty" / "play.json").string()), std::string::npos)
        << run.output;
}

// A member of the wrong type in a shipped file: the run stops with exit 1 and the member's path
// before it writes anything, and no exception escapes the loader.
TEST(AssetsFlag, DataOfTheWrongTypeStopsTheRunNamingItsPath) {
    struct Broken {
        const char* file;
        // The first match of from is replaced by to, and named is the message expected after the
        // program's name. Each replacement gives the member a wrong value and hands its old body
        // to a new member called was, so the file stays well-formed JSON: "ai": { becomes "ai": 3,
        // "was": { and the closing brace still fits. The run then fails on the type and not on the
        // syntax.
        std::string from, to, named;
    };
    for (const Broken& broken :
         {Broken{"play.json", "\"ai\": {", "\"ai\": 3, \"was\": {",
                 "play.json: enemies: 'ai' must be an object"},
          Broken{"skins.json", "\"enemySets\": [", "\"enemySets\": {\"a\": 1}, \"was\": [",
                 "skins.json: 'enemySets' must be an array"},
          Broken{"items.json", "\"items\": [", "\"items\": 5, \"was\": [",
                 "items.json: 'items' must be an array"}}) {
        TempDir dir("microbes-assets");
        const fs::path copy = dir.path() / "copy";
        fs::copy(testsupport::kAssetsDirectory, copy, fs::copy_options::recursive);
        std::ifstream in(copy / broken.file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The input is closed before the same file is opened again and truncated.
        in.close();
        const size_t at = text.find(broken.from);
        // Guards the replacement: if the shipped file no longer spells the member this way, the
        // test stops here instead of calling replace with npos, which throws.
        ASSERT_NE(at, std::string::npos) << broken.file;
        std::ofstream(copy / broken.file, std::ios::trunc) << text.replace(at, broken.from.size(), broken.to);

        auto run = RunFrom(dir.path(), MICROBES_APP_PATH, dir.path() / "data", "--assets " + Quoted(copy));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("microbes: " + broken.named), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir.path() / "data")) << "nothing is written before the data is read";
    }
}

TEST(AssetsFlag, AFolderThatIsNotThereIsNamedAndTheRunStops) {
    TempDir dir("microbes-assets");
    const fs::path missing = dir.path() / "no-such-folder";
    auto run = RunAppWithOutput("--headless --frames 1 --data-dir " + Quoted(dir.path() / "data") +
                                " --assets " + Quoted(missing));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(missing.string()), std::string::npos) << run.output;
}

}  // namespace
