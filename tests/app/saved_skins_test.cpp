#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/preference_store.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::RunAppWithOutput;
using testsupport::TempDir;

testsupport::CommandRun RunPlay(const fs::path& data) {
    return RunAppWithOutput("--headless --scene Play --frames 30 --seed 1 --data-dir " + Quoted(data));
}

// The second run reads the slots the first left in the data folder: here, as if the player
// had taken every item off slots 0 and 2 and slot 1's text had been damaged in between.
TEST(SavedSkins, ASecondRunOnOneDataFolderLoadsTheStoredSlotsAndLogsAGarbledOne) {
    TempDir dir("microbes-skins");
    const fs::path data = dir.path() / "data";
    const auto first = RunPlay(data);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("PlayerSkins initialized"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Jaws - 1"), std::string::npos) << "the default slots wear the jaws";
    {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(data / "preferences.sqlite", &error);
        ASSERT_NE(store, nullptr) << error;
        for (const char* slot : {"PlayerSkins/0", "PlayerSkins/1", "PlayerSkins/2"})
            ASSERT_TRUE(store->HasKey(slot)) << slot << " was written by the first run";
        store->SetString("PlayerSkins/0", "{}");
        store->SetString("PlayerSkins/1", R"({"colorSetup": )");
        store->SetString("PlayerSkins/2", "{}");
    }

    const auto second = RunPlay(data);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("PlayerSkins/1: the saved skin is not read: not JSON"), std::string::npos)
        << second.output;
    // Only the damaged slot's default wears items now: two spikes and a fin, no jaws, no hook.
    EXPECT_NE(second.output.find("Spike - 2"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("Fin - 1"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Jaws - "), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Hook - "), std::string::npos) << second.output;

    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(data / "preferences.sqlite", &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->FindString("PlayerSkins/1"), R"({"colorSetup": )") << "the damaged text is kept";
}

}  // namespace
