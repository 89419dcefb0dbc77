/*
 * Reads a selection setting's index back from preferences: the tests store a value, or none, under
 * "Settings/" plus the key, then load a fresh setting with default 2 and compare its choice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/preference_store.h"
#include "foundation/selection_setting.h"
#include "tests/support/headless.h"

namespace {

class SelectionSettingTest : public testsupport::HeadlessTest {
protected:
    // A setting of three options, loaded as its asset is.
    std::unique_ptr<Settings::SelectionSetting> Loaded() {
        auto setting = std::make_unique<Settings::SelectionSetting>();
        setting->key = "Quality";
        setting->defaultID = 2;
        setting->items.resize(3);
        // Key and default are assigned before OnEnable, so they are in place when the setting is
        // enabled.
        setting->OnEnable();
        return setting;
    }
};

TEST_F(SelectionSettingTest, TheChosenIndexIsReadFromItsStoredKey) {
    engine::PlayerPrefs::SetInt("Settings/Quality", 1);
    EXPECT_EQ(Loaded()->SelectedID(), 1);
}

TEST_F(SelectionSettingTest, WithNothingStoredTheDefaultIsChosen) {
    EXPECT_EQ(Loaded()->SelectedID(), 2);
    engine::PlayerPrefs::SetString("Settings/Quality", "high");
    EXPECT_EQ(Loaded()->SelectedID(), 2) << "a value of another type is no choice";
}

TEST_F(SelectionSettingTest, AStoredIndexIsTakenAsItIsEvenPastTheItems) {
    // Three items have indexes 0 to 2, so 7 would show up any clamping or fall back to 2.
    engine::PlayerPrefs::SetInt("Settings/Quality", 7);
    EXPECT_EQ(Loaded()->SelectedID(), 7) << "the readers check the index against their own tables";
}

}  // namespace
