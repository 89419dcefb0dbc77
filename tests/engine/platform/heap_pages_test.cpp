/*
 * Checks the decision to restart the program with glibc's large heap pages, and the clean-up done
 * by the restarted program. HeapPagesRestartFor gets its inputs as arguments, so the decision is
 * tested without touching the process. UseLargeHeapPages works on the real environment, so its
 * tests go through a fixture that saves GLIBC_TUNABLES and restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/heap_pages.h"

namespace {

// The kernel's list of modes, where the brackets mark the one in force.
constexpr const char* kMadvise = "always [madvise] never\n";

TEST(HeapPages, ARestartAddsTheAllocatorSettingToWhatWasSetAndKeepsThatToPutBack) {
    struct Case {
        const char* tunables;
        std::string expected;
        std::string restore;
    };
    // Settings are joined by a colon, and the text to restore is exactly what was there before.
    // Unset and empty tunables both give an empty text to restore.
    const std::vector<Case> cases = {
        {nullptr, "glibc.malloc.hugetlb=1", ""},
        {"", "glibc.malloc.hugetlb=1", ""},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1",
         "glibc.malloc.arena_max=2"},
    };
    for (const Case& c : cases) {
        const auto restart = engine::HeapPagesRestartFor(c.tunables, nullptr, kMadvise);
        // Must stop the test on failure, since the lines below dereference the optional.
        ASSERT_TRUE(restart) << (c.tunables ? c.tunables : "(unset)");
        EXPECT_EQ(restart->tunables, c.expected);
        EXPECT_EQ(restart->restore, c.restore);
    }
}

TEST(HeapPages, NoRestartWhenItWouldChangeNothingOrNeverEnd) {
    struct Case {
        const char* why;
        const char* tunables;
        const char* preload;
        const char* kernel;
    };
    // An existing hugetlb setting blocks the restart whether it is 1 or 0. Without that, the
    // restarted program, which carries hugetlb=1 itself, would restart again without end. The
    // kernel's text must show madvise in brackets; an empty or unbracketed text counts as unknown.
    const std::vector<Case> cases = {
        {"already the restarted program", "glibc.malloc.hugetlb=1", nullptr, kMadvise},
        {"the caller chose small pages", "glibc.malloc.hugetlb=0", nullptr, kMadvise},
        {"the caller chose them already", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", nullptr,
         kMadvise},
        {"large pages for everything anyway", nullptr, nullptr, "[always] madvise never\n"},
        {"no large pages at all", nullptr, nullptr, "always madvise [never]\n"},
        {"the kernel's mode unknown", nullptr, nullptr, ""},
        {"a mode without its brackets", nullptr, nullptr, "madvise"},
        {"under valgrind", nullptr, "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so", kMadvise},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(engine::HeapPagesRestartFor(c.tunables, c.preload, c.kernel)) << c.why;
    EXPECT_TRUE(engine::HeapPagesRestartFor(nullptr, "/opt/lib/libother.so", kMadvise))
        << "another preloaded library is no reason to stay";
}

// What the restart leaves for the restarted program, which puts back what it was given.
class RestartedProgram : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so neither variable leaks into later tests
    // of this process.
    void TearDown() override {
        unsetenv("MICROBES_TUNABLES_BEFORE");
        if (saved_) {
            setenv("GLIBC_TUNABLES", saved_->c_str(), 1);
        } else {
            unsetenv("GLIBC_TUNABLES");
        }
    }
    // Recreates the state after a restart: the first argument is the text to restore, the second
    // the settings with hugetlb added.
    void Restarted(const char* before, const char* tunables) {
        setenv("MICROBES_TUNABLES_BEFORE", before, 1);
        setenv("GLIBC_TUNABLES", tunables, 1);
        // A writable array, because argv holds pointers to non-const char; the list must end with
        // a null pointer.
        char name[] = "microbes";
        char* argv[] = {name, nullptr};
        engine::UseLargeHeapPages(argv);  // returns: it is the restarted program
    }

private:
    // Evaluated while the fixture is constructed, before the test body changes the variable. An
    // empty optional keeps "unset" apart from "set to nothing".
    std::optional<std::string> saved_ = [] {
        const char* value = std::getenv("GLIBC_TUNABLES");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }();
};

TEST_F(RestartedProgram, PutsBackTheSettingsItWasStartedWith) {
    Restarted("glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1");
    ASSERT_NE(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_STREQ(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.arena_max=2");
    EXPECT_EQ(std::getenv("MICROBES_TUNABLES_BEFORE"), nullptr);
}

TEST_F(RestartedProgram, LeavesNoSettingsWhereThereWereNone) {
    // An empty saved text means the variable must be removed, not set to an empty string.
    Restarted("", "glibc.malloc.hugetlb=1");
    EXPECT_EQ(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_EQ(std::getenv("MICROBES_TUNABLES_BEFORE"), nullptr);
}

}  // namespace
