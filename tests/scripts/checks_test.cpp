/*
 * Runs copies of the repository's include and format scripts on a small temporary tree and judges
 * them by exit status and printed text. Each test builds its own CheckedTree, adds a file if it
 * needs one, then calls Run. The starting tree has to pass both checks, because the failure tests
 * put any complaint down to the file they added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CommandRun;
using testsupport::Quoted;
using testsupport::RunCommand;

// A small tree of its own with copies of the checks and the format settings. It is not a git
// work tree, so the checks find its files themselves.
class CheckedTree {
public:
    CheckedTree() : dir_("microbes-checks") {
        // MICROBES_SOURCE_DIR has to be defined by the build as the path of the real source tree.
        const fs::path source = MICROBES_SOURCE_DIR;
        fs::create_directories(dir_.path() / "scripts");
        for (const char* script : {"sources", "check-includes", "check-format", "format"}) {
            const fs::path copy = dir_.path() / "scripts" / script;
            fs::copy_file(source / "scripts" / script, copy);
            // The scripts are started by path, so the copies need the execute permission.
            fs::permissions(copy, fs::perms::owner_all);
        }
        fs::copy_file(source / ".clang-format", dir_.path() / ".clang-format");
        // Two headers that already follow the rules; the second includes from a lower folder,
        // which is allowed.
        Write("engine/core/object.h",
              "#pragma once\n\nnamespace engine {\nclass Object {};\n}  // namespace engine\n");
        Write("foundation/signal.h", "#pragma once\n\n#include \"engine/core/object.h\"\n");
    }

    void Write(const fs::path& file, const std::string& text) const {
        fs::create_directories((dir_.path() / file).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // script runs.
        std::ofstream(dir_.path() / file) << text;
    }

    CommandRun Run(const std::string& script) const {
        return RunCommand(Quoted(dir_.path() / "scripts" / script));
    }

private:
    testsupport::TempDir dir_;
};

TEST(Checks, ACleanTreePassesBoth) {
    CheckedTree tree;
    for (const char* script : {"check-includes", "check-format"}) {
        const CommandRun run = tree.Run(script);
        EXPECT_EQ(run.status, 0) << script << "\n" << run.output;
    }
}

struct IncludeCase {
    const char* name;
    const char* file;
    const char* include;  // the text after #include
    bool passes;
    const char* complaint;  // part of the line naming the break
};

// Headers may not include from a higher folder, while game sources and tests may. Engine sources
// may not include game code, and only they may include platform libraries. The included files need
// not exist in the tree, since the verdict rests on the paths.
const std::vector<IncludeCase> kIncludeCases = {
    {"HeaderOfItsOwnFolder", "microbe/body.h", "\"microbe/motion.h\"", true, ""},
    {"HeaderOfALowerFolder", "world/spawner.h", "\"foundation/signal.h\"", true, ""},
    {"HeaderOfASibling", "world/spawner.h", "\"progression/level.h\"", true, ""},
    {"SourceCallingAHigherFolder", "foundation/registry.cpp", "\"world/spawner.h\"", true, ""},
    {"TestOfAnyFolder", "tests/app/run_test.cpp", "\"app/game_app.h\"", true, ""},
    {"EngineOfThePlatformLibraries", "engine/render/display.cpp", "<SDL2/SDL.h>", true, ""},
    {"HeaderOfAHigherFolder", "foundation/registry.h", "\"microbe/microbe.h\"", false,
     "foundation/registry.h:3: includes microbe/microbe.h, a higher folder"},
    {"ContentHeaderOfTheApp", "content/scenes.h", "\"app/game_app.h\"", false,
     "content/scenes.h:3: includes app/game_app.h, a higher folder"},
    {"EngineSourceOfGameCode", "engine/core/runtime.cpp", "\"foundation/signal.h\"", false,
     "engine/core/runtime.cpp:3: includes foundation/signal.h: engine/ includes no game code"},
    {"GameSourceOfAPlatformLibrary", "microbe/body.cpp", "<box2d/box2d.h>", false,
     "microbe/body.cpp:3: includes <box2d/box2d.h>: only engine/ talks to the platform libraries"},
};

TEST(CheckIncludes, FailsOnEachIncludeThatBreaksTheLayeringAndNamesIt) {
    for (const IncludeCase& c : kIncludeCases) {
        SCOPED_TRACE(c.name);
        CheckedTree tree;
        // The include lands on the third line, which is where the :3: in the expected complaints
        // comes from.
        tree.Write(c.file, std::string("#pragma once\n\n#include ") + c.include + "\n");
        const CommandRun run = tree.Run("check-includes");
        if (c.passes) {
            EXPECT_EQ(run.status, 0) << run.output;
        } else {
            EXPECT_NE(run.status, 0) << run.output;
            EXPECT_NE(run.output.find(c.complaint), std::string::npos) << run.output;
            // A count of one shows that the rest of the tree adds no break and that the include is
            // not reported twice.
            EXPECT_NE(run.output.find("1 include(s) break the folder layering"), std::string::npos)
                << run.output;
        }
    }
}

// The check only reports: it names the file and the command that repairs it. The same tree passes
// once format has rewritten it, so the two scripts agree on style.
TEST(CheckFormat, FailsOnAMisformattedFileUntilTheTreeIsFormatted) {
    CheckedTree tree;
    tree.Write("microbe/body.cpp", "int  Mass( ){return 1;}\n");
    CommandRun run = tree.Run("check-format");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("microbe/body.cpp"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scripts/format formats the tree"), std::string::npos) << run.output;

    run = tree.Run("format");
    // An assertion that stops the test, since the last check means nothing if formatting failed.
    ASSERT_EQ(run.status, 0) << run.output;
    run = tree.Run("check-format");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
