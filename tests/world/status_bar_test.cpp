/*
 * Checks that a status bar mirrors a player's health and a level manager's XP and level. The bar
 * reads its first values on its first frame and afterwards follows the change events of both
 * sources, passing XP and level changes on through events of its own. The fixture wires real
 * progress bars and a text label to it and records what it raises. Most tests therefore begin with
 * a step, and what they set before that step counts as the starting state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "foundation/advanced_text.h"
#include "foundation/progress_bar.h"
#include "progression/level_manager.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/status_bar.h"

namespace {

using Zorv::Player::Progress::LevelManager;

// A status bar over a player of 100 HP at level index 4 with 30 XP inside the level.
class StatusBars : public microbetest::MicrobeTest {
protected:
    void SetUp() override {
        // The index counts from zero: 4 is shown as "5", and the threshold for the XP bar is taken
        // from entry 5.
        levels.SetLevelID(4);
        levels.SetXp(30);
        player = &MakeMicrobe("Player");
        engine::GameObject& object = Make("Status Bar");
        bar = &object.AddComponent<Zorv::UI::StatusBar>();
        bar->HPBar = &Make("HP", &object.transform()).AddComponent<ProgressBar>();
        bar->XPBar = &Make("XP", &object.transform()).AddComponent<ProgressBar>();
        engine::GameObject& level = Make("Level", &object.transform());
        auto& announced = level.AddComponent<UI::AdvancedText>();
        announced.field = &level.AddComponent<engine::Text>();
        // The label's event fires as a text change is announced, so it serves as a time mark.
        // Together with "raised" below it shows whether the bar was updated before its listeners
        // were told.
        announced.OnPreTextChanged.AddListener([this](const std::string&) { order.push_back("text"); });
        bar->levelText = &announced;
        bar->levelManager = &levels;
        bar->microbe = player;
        bar->OnXPChanged.AddListener([this](float xp) { xpRaised.push_back(xp); });
        bar->OnLevelChanged.AddListener([this](int raised) {
            levelsRaised.push_back(raised);
            order.push_back("raised");
        });
    }
    ProgressBar& HP() { return *bar->HPBar; }
    ProgressBar& XP() { return *bar->XPBar; }
    // What the level label shows once its announced change has landed.
    std::string LevelText() {
        // Advances the game by one frame, so anything that must hold right after a change has to
        // be checked before calling this.
        Step();
        return bar->levelText->Text();
    }

    LevelManager levels;
    Zorv::Microbes::Microbe* player = nullptr;
    Zorv::UI::StatusBar* bar = nullptr;
    std::vector<float> xpRaised;
    std::vector<int> levelsRaised;
    std::vector<std::string> order;
};

TEST_F(StatusBars, TheFirstFrameShowsHealthLevelAndXPInTheLevel) {
    Step();
    EXPECT_FLOAT_EQ(HP().maxValue, 100.0f);
    EXPECT_FLOAT_EQ(HP().Value(), 100.0f);
    EXPECT_EQ(LevelText(), "5") << "the level as the player counts it";
    EXPECT_FLOAT_EQ(XP().maxValue, static_cast<float>(levels.levels[5].xp)) << "the next level's threshold";
    EXPECT_FLOAT_EQ(XP().Value(), 30.0f);
}

TEST_F(StatusBars, TheHPBarFollowsHealthAndItsMaximumAndShowsASliverAsOne) {
    Step();
    struct Case {
        float hp;
        float shown;
    };
    // Health above 0 but below 1 is shown as 1, so the bar reads empty only at 0: 0.3 gives 1,
    // while 0 stays 0 and 60 is shown as it is.
    for (const Case c : {Case{60.0f, 60.0f}, Case{0.3f, 1.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        Health(*player).SetHealth(c.hp);
        EXPECT_FLOAT_EQ(HP().Value(), c.shown) << c.hp << " HP";
    }
    Health(*player).SetMaxHealth(140.0f);
    EXPECT_FLOAT_EQ(HP().maxValue, 140.0f) << "the maximum follows OnMaxHPChanged";
}

TEST_F(StatusBars, XPChangesAreRaisedForTheBarsAnimation) {
    Step();
    levels.SetXp(45);
    // The value raised is the new XP inside the level, 45, not the gain of 15.
    EXPECT_EQ(xpRaised, std::vector<float>{45.0f});
}

TEST_F(StatusBars, ALevelUpShowsTheNewLevelAndThresholdBeforeItIsRaised) {
    Step();
    // The first frame has already written the level text, and that entry would spoil the order
    // checked below.
    order.clear();
    levels.SetLevelID(5);
    EXPECT_EQ(levelsRaised, std::vector<int>{5});
    EXPECT_EQ(order, (std::vector<std::string>{"text", "raised"}))
        << "the bar is updated before OnLevelChanged";
    EXPECT_FLOAT_EQ(XP().maxValue, static_cast<float>(levels.levels[6].xp));
    EXPECT_EQ(LevelText(), "6");
}

TEST_F(StatusBars, TheLastLevelReadsMaxWithAnEmptyXPBarAndRaisesNoXP) {
    Step();
    // The next level's threshold, which the bar shows at other levels, has no counterpart here, so
    // the top level is handled as a case of its own.
    levels.SetLevelID(LevelManager::kTopLevel);
    EXPECT_EQ(LevelText(), "MAX");
    EXPECT_FLOAT_EQ(XP().Value(), 0.0f);
    EXPECT_EQ(levelsRaised, std::vector<int>{LevelManager::kTopLevel});
    levels.SetXp(12);
    // The list has been filling since SetUp, so this also rules out an XP event raised by the
    // change to the top level itself.
    EXPECT_TRUE(xpRaised.empty()) << "XP changes at the top raise nothing";
}

TEST_F(StatusBars, StartingAtTheLastLevelLocksIt) {
    // Set before the first step, so the bar meets the top level while reading its starting values
    // and not through a level change.
    levels.SetLevelID(LevelManager::kTopLevel);
    Step();
    EXPECT_EQ(LevelText(), "MAX");
    EXPECT_FLOAT_EQ(XP().Value(), 0.0f);
}

TEST_F(StatusBars, ADestroyedBarStopsListening) {
    Step();
    // Taken after the first step, when the bar is already listening. Health has other listeners
    // too, so the bar's removal shows as a drop of one, whereas the level manager's events go down
    // to none.
    const size_t hpListeners = Health(*player).OnHPChanged.GetListenerCount();
    engine::Destroy(&bar->gameObject());
    Step();
    EXPECT_EQ(Health(*player).OnHPChanged.GetListenerCount(), hpListeners - 1);
    EXPECT_EQ(levels.OnXPChanged.GetListenerCount(), 0u);
    EXPECT_EQ(levels.OnLevelChanged.GetListenerCount(), 0u);
    // These last two changes have nothing to assert: they raise the events once more, and a
    // handler still tied to the destroyed bar would be run by them.
    Health(*player).SetHealth(10.0f);
    levels.SetLevelID(6);
}

}  // namespace
