/*
 * Checks where the data directory is placed by default and whether a path is accepted as a file to
 * write. The first part is a table of XDG_DATA_HOME and HOME values, each applied to the real
 * environment through a scoped guard. The second part uses temporary directories and also checks
 * that asking changes nothing on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/paths.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The text is copied at once because the setenv or unsetenv below may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null means unset, which is a different case from an empty string.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A null variable is unset and an empty one is set to nothing; an empty expected value means no
// directory can be found.
struct DataHomeCase {
    const char* name;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
};

class DefaultDataDirectory : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(DefaultDataDirectory, TakesOnlyAbsoluteVariables) {
    const DataHomeCase& c = GetParam();
    ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
    // HOME is set in every case, as it decides the result whenever XDG_DATA_HOME is unusable, and
    // the real one must not leak in.
    ScopedVariable home("HOME", c.home);
    auto dir = engine::Paths::DefaultDataDirectory();
    if (c.expected) {
        ASSERT_TRUE(dir);
        EXPECT_EQ(dir->string(), *c.expected);
    } else {
        // The streamed text is evaluated only on failure, when the optional does hold a path.
        EXPECT_FALSE(dir) << dir->string();
    }
}

// A relative or empty XDG value is passed over, so "data" with "/home/a" gives
// /home/a/.local/share/microbes. A relative HOME gives no directory at all. The last argument
// names each case, and such names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, DefaultDataDirectory,
                         ::testing::Values(DataHomeCase{"Xdg", "/data", "/home/a", "/data/microbes"},
                                           DataHomeCase{"RelativeXdgFallsToHome", "data", "/home/a",
                                                        "/home/a/.local/share/microbes"},
                                           DataHomeCase{"EmptyXdgFallsToHome", "", "/home/a",
                                                        "/home/a/.local/share/microbes"},
                                           DataHomeCase{"RelativeHome", nullptr, "home/a", std::nullopt},
                                           DataHomeCase{"DotHome", nullptr, ".", std::nullopt},
                                           DataHomeCase{"EmptyHome", nullptr, "", std::nullopt},
                                           DataHomeCase{"Neither", nullptr, nullptr, std::nullopt},
                                           DataHomeCase{"RelativeBoth", "x", "y", std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Paths, AFileCanBeWrittenInAnExistingFolderOrOverAnExistingFile) {
    testsupport::TempDir dir("microbes-paths");
    std::string error;
    EXPECT_TRUE(engine::Paths::CheckWritableFile(dir.path() / "shot.png", error)) << error;
    // One byte of content, so the size check below would notice if the file were truncated.
    std::ofstream(dir.path() / "old.png") << "x";
    EXPECT_TRUE(engine::Paths::CheckWritableFile(dir.path() / "old.png", error)) << error;
    EXPECT_EQ(fs::file_size(dir.path() / "old.png"), 1u) << "checking writes nothing";
    EXPECT_FALSE(fs::exists(dir.path() / "shot.png")) << "checking creates nothing";
}

TEST(Paths, AFileCannotBeWrittenInAMissingFolderOrOverAFolder) {
    testsupport::TempDir dir("microbes-paths");
    std::string error;
    EXPECT_FALSE(engine::Paths::CheckWritableFile(dir.path() / "missing" / "shot.png", error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
    // The folder exists, but it is itself the target.
    EXPECT_FALSE(engine::Paths::CheckWritableFile(dir.path(), error));
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    // Here the parent exists but is a plain file, so nothing can be created beneath it.
    std::ofstream(dir.path() / "plain") << "x";
    EXPECT_FALSE(engine::Paths::CheckWritableFile(dir.path() / "plain" / "shot.png", error));
}

}  // namespace
