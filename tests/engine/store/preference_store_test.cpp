/*
 * Holds the in-memory and the SQLite preference store to one contract by passing each to the same
 * Check functions through the PreferenceStore interface. The SQLite tests then cover what only a
 * file can go through: reopening, unusable contents, a missing directory and a writer killed while
 * it writes. The last test goes through the static PlayerPrefs, which keeps its store between
 * calls, so it installs one first and resets it at the end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
using testsupport::TempDir;

// Both stores must keep the same contract.
void CheckTypedContract(PreferenceStore& store) {
    store.SetInt("level", 7);
    store.SetFloat("volume", 0.25f);
    // Holds both kinds of quote and a whole SQL statement. It must come back as plain text, and
    // the later reads from the same store would fail if it were run as SQL.
    store.SetString("nickname", "Blob 'O\"Hara'; DROP TABLE preferences;--");
    EXPECT_EQ(store.FindInt("level"), 7);
    EXPECT_EQ(store.FindFloat("volume"), 0.25f);
    EXPECT_EQ(store.FindString("nickname"), "Blob 'O\"Hara'; DROP TABLE preferences;--");
    EXPECT_FALSE(store.FindFloat("level")) << "an int read as a float gives nothing";
    EXPECT_FALSE(store.FindString("volume"));
    EXPECT_FALSE(store.FindInt("nickname"));
    EXPECT_FALSE(store.FindInt("missing"));
    EXPECT_TRUE(store.HasKey("level"));
    // Writing another type under the same key replaces the value together with its type, so the 7
    // must not linger beside the text.
    store.SetString("level", "text now");
    EXPECT_FALSE(store.FindInt("level")) << "a key holds one value of one type";
    EXPECT_EQ(store.FindString("level"), "text now");
    store.DeleteKey("level");
    EXPECT_FALSE(store.HasKey("level"));
    // Deleting an absent key is part of the contract: it does nothing and is no failure.
    store.DeleteKey("never there");
    // "level" is already gone, so "volume" and "nickname" are what this has to clear.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("nickname"));
}

// Values SQLite cannot hold as they are get the same answer from both stores.
void CheckEdgeValues(PreferenceStore& store) {
    // SQLite turns a bound NaN into NULL, so it could not come back as a number. Infinities do
    // fit, and keep their sign.
    store.SetFloat("nan", NAN);
    EXPECT_EQ(store.FindFloat("nan"), 0.0f) << "NaN is stored as 0";
    store.SetFloat("up", INFINITY);
    store.SetFloat("down", -INFINITY);
    EXPECT_EQ(store.FindFloat("up"), INFINITY);
    EXPECT_EQ(store.FindFloat("down"), -INFINITY);
    // The length of 3 is needed: built from the bare literal, the string would stop at the NUL and
    // be just "a". That is also why "a" must not be found below, since a key cut at its NUL would
    // match it.
    const std::string withNul("a\0b", 3);
    store.SetString(withNul, withNul);
    EXPECT_EQ(store.FindString(withNul), withNul) << "keys and values are kept by length, NULs and all";
    EXPECT_FALSE(store.HasKey("a"));
    // The bytes ff and fe never occur in UTF-8. They must come back unchanged, neither refused nor
    // replaced.
    store.SetString("bytes", "\xff\xfe not UTF-8");
    EXPECT_EQ(store.FindString("bytes"), "\xff\xfe not UTF-8");
}

// A read-only view of more bytes than SQLite takes, mapped but never touched.
class HugeText {
public:
    // Pages of an anonymous mapping get memory only when touched, and MAP_NORESERVE sets no swap
    // aside, so a view of about 2 GiB costs next to nothing. A store that read the bytes before
    // checking the length would lose that. MAP_FAILED is not null, hence the conversion that lets
    // mapped() test for null.
    HugeText() {
        void* pages = mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        pages_ = pages == MAP_FAILED ? nullptr : pages;
    }
    ~HugeText() {
        if (pages_) munmap(pages_, kSize);
    }
    bool mapped() const { return pages_ != nullptr; }
    // Call this only once mapped() is true; otherwise it claims kSize bytes at a null pointer.
    std::string_view view() const { return {static_cast<const char*>(pages_), kSize}; }

private:
    // One byte over the limit, the smallest size that must be refused. The log check below expects
    // it as 2147483648, which puts the limit at 2147483647, the largest 32-bit int.
    static constexpr size_t kSize = engine::kMaxPreferenceBytes + 1;
    void* pages_ = nullptr;
};

void CheckHugeTextsAreRefused(PreferenceStore& store) {
    HugeText huge;
    ASSERT_TRUE(huge.mapped());
    engine::LogCapture capture;
    // A short value goes in first, so that the refused write after it has something it could
    // wrongly overwrite or erase.
    store.SetString("kept", "before");
    store.SetString("kept", huge.view());
    store.SetInt(huge.view(), 1);
    store.SetFloat(huge.view(), 1.0f);
    store.SetString(huge.view(), "v");
    EXPECT_EQ(store.FindString("kept"), "before") << "a refused write leaves the old value";
    EXPECT_FALSE(store.HasKey(huge.view()));
    EXPECT_FALSE(store.FindInt(huge.view()));
    EXPECT_FALSE(store.FindString(huge.view()));
    // An overlong key can never have been stored, so deleting it has nothing to remove and must
    // simply return.
    store.DeleteKey(huge.view());
    // Four writes are refused: one for its text and three for their key. The first write of "kept"
    // succeeds, and the lookups and the delete are not writes, so none of them may add to the
    // count.
    EXPECT_EQ(capture.Count("A preference was not written"), 4u) << capture.Joined();
    EXPECT_NE(capture.Joined().find("2147483648 bytes"), std::string::npos) << capture.Joined();
}

TEST(PreferenceStore, MemoryStoreKeepsTypes) {
    engine::MemoryPreferenceStore store;
    CheckTypedContract(store);
}

TEST(PreferenceStore, SqliteStoreKeepsTypes) {
    // Declared before the store so that it is destroyed after it: the store's file lies in this
    // directory.
    TempDir dir("microbes-store");
    auto store = SqlitePreferenceStore::Open(dir.path() / "prefs.sqlite");
    ASSERT_TRUE(store);
    CheckTypedContract(*store);
}

TEST(PreferenceStore, BothStoresStoreNaNAsZeroAndKeepEverythingElse) {
    engine::MemoryPreferenceStore memory;
    CheckEdgeValues(memory);
    TempDir dir("microbes-store");
    auto store = SqlitePreferenceStore::Open(dir.path() / "prefs.sqlite");
    ASSERT_TRUE(store);
    CheckEdgeValues(*store);
}

TEST(PreferenceStore, BothStoresRefuseKeysAndTextsLongerThanAnInt) {
    engine::MemoryPreferenceStore memory;
    CheckHugeTextsAreRefused(memory);
    TempDir dir("microbes-store");
    auto store = SqlitePreferenceStore::Open(dir.path() / "prefs.sqlite");
    ASSERT_TRUE(store);
    CheckHugeTextsAreRefused(*store);
}

TEST(PreferenceStore, ValuesSurviveReopening) {
    TempDir dir("microbes-store");
    fs::path file = dir.path() / "prefs.sqlite";
    {
        // The block destroys this store before the next one opens, so the values read below can
        // only come from the file.
        auto store = SqlitePreferenceStore::Open(file);
        store->SetInt("PlayerLevel", 12);
        store->SetFloat("Audio_Music", 0.5f);
        store->SetString("Skin/0", "{\"items\":[1,2,3]}");
        store->SetString("empty", "");
    }
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindInt("PlayerLevel"), 12);
    EXPECT_EQ(store->FindFloat("Audio_Music"), 0.5f);
    EXPECT_EQ(store->FindString("Skin/0"), "{\"items\":[1,2,3]}");
    // A stored empty text has to stay distinct from a missing key, which would give no value at
    // all.
    EXPECT_EQ(store->FindString("empty"), "");
}

TEST(PreferenceStore, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir dir("microbes-store");
    fs::path file = dir.path() / "prefs.sqlite";
    {
        std::ofstream garbage(file, std::ios::binary);
        // The bytes start 0, 37, 74, which is not the header every SQLite database begins with, so
        // the file cannot be opened as one.
        for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>(i * 37));
    }
    // Capturing has to start before Open, which is where the file is moved and the move is logged.
    engine::LogCapture capture;
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->FindInt("fresh"), 1);

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        // The directory also holds the new database, so only names with this mark count.
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept beside the new one";
    // The full 4096 bytes show that the old file was moved whole, not truncated or rewritten.
    EXPECT_EQ(fs::file_size(aside[0]), 4096u);
    // One line has to name both the file asked for and the place it went to, so that its owner can
    // find it again.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(capture.lines()[0].text.find(aside[0].string()), std::string::npos);
}

// Rewrites text inside a file, keeping its length, so SQLite reads the changed definition.
void ReplaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
    // SQLite finds records by offset and stored length, so a replacement of another size would
    // damage the file instead of changing the definition.
    ASSERT_EQ(from.size(), to.size());
    std::string bytes;
    {
        // The block closes the reader before the file is truncated for writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a caller opens the store again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A table of the store's name whose value column turns number-like text into numbers.
TEST(PreferenceStore, AFileWhoseTableIsDefinedOtherwiseIsMovedAside) {
    TempDir dir("microbes-store");
    fs::path file = dir.path() / "prefs.sqlite";
    // Opening creates the table, and resetting at once closes the file so that it can be edited.
    SqlitePreferenceStore::Open(file).reset();
    // Both texts are 29 characters long: shortening INTEGER to INT frees the four that " INT"
    // takes up after value.
    ReplaceInFile(file, "type INTEGER NOT NULL, value)", "type INT NOT NULL, value INT)");
    engine::LogCapture capture;
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    // In a column declared INT, SQLite would turn this text into the number 100000, and the
    // original spelling would be lost.
    store->SetString("big", "1e5");
    EXPECT_EQ(store->FindString("big"), "1e5") << "a text comes back as it was written";
    EXPECT_TRUE(capture.Contains("another kind of table")) << capture.Joined();
    EXPECT_TRUE(capture.Contains(".corrupt-")) << capture.Joined();
}

TEST(PreferenceStore, OpeningInAMissingDirectoryFailsWithAReason) {
    engine::LogCapture capture;
    std::string error;
    auto store = SqlitePreferenceStore::Open("/nonexistent-dir/for/sure/prefs.sqlite", &error);
    EXPECT_FALSE(store);
    EXPECT_NE(error.find("/nonexistent-dir/for/sure/prefs.sqlite"), std::string::npos);
}

// A child writes in a loop and reports each committed key through a pipe; the parent
// kills it mid-write. Every reported value must be there when the store is reopened.
TEST(PreferenceStore, AKilledWriterLosesNoCommittedValue) {
    TempDir dir("microbes-store");
    fs::path file = dir.path() / "prefs.sqlite";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The child opens its own store after the fork, because an SQLite connection must not be
        // carried across one.
        auto store = SqlitePreferenceStore::Open(file);
        // _exit leaves without running the exit handlers and test reporting inherited from the
        // parent. Codes 3 and 4 are normal exits, so the WIFSIGNALED check catches them.
        if (!store) _exit(3);
        for (int i = 0;; ++i) {
            store->SetInt("key" + std::to_string(i), i);
            store->SetString("text" + std::to_string(i), std::string(static_cast<size_t>(i % 200), 'x'));
            // Sent only after both calls have returned, so a number in the pipe vouches for its
            // int and its text. A pair cut short by the kill is never reported and never checked.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    // The parent has to give up its copy of the writing end, or the second read loop would never
    // see the end of the pipe and would hang.
    close(fds[1]);
    int last = -1;
    int value = 0;
    while (last < 300 && read(fds[0], &value, sizeof value) == sizeof value) last = value;
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped no more reports can arrive. Those still in the pipe were committed
    // too, so the loop below reads them before the values are checked.
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed, not have exited";
    ASSERT_GE(last, 300);

    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store->FindInt("key" + std::to_string(i)), i) << "committed value " << i << " was lost";
        // Lengths run from 0 to 199 and start over: number 250 has 50 letters, and number 200 an
        // empty text.
        ASSERT_EQ(store->FindString("text" + std::to_string(i)),
                  std::string(static_cast<size_t>(i % 200), 'x'));
    }
}

TEST(PlayerPrefs, ReadsDefaultsForMissingOrMistypedKeys) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::PlayerPrefs::SetInt("Settings/Quality", 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Settings/Quality", -1), 2);
    // The key exists but holds an int, so the float and string getters fall back to their defaults
    // just as for an absent key.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Settings/Quality", 1.5f), 1.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Settings/Quality", "none"), "none");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("absent", 9), 9);
    // Drops the memory store, so that nothing written here reaches a later test.
    engine::PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Settings/Quality")) << "a new store starts empty";
}

}  // namespace
