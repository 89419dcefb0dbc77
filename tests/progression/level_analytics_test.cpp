/*
 * Checks the level_complete analytics event that LevelManager sends when earned XP finishes a
 * level. The fixture loads a manager and builds a player microbe with a skin and skills; a test
 * makes a microbe current, sets the counters, earns XP and then reads the recorded event. The
 * counters describe the finished level, while the skill and DNA numbers come from the current
 * microbe. Since the current microbe is static state, it is cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "customisation/item_attachment.h"
#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/level_manager.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::LevelManager;

// The player's microbe wears a skin of 7 DNA points and has two skills applied.
class LevelAnalytics : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        levels.OnEnable();
        engine::GameObject& object = Make("Player");
        player = &object.AddComponent<Microbe>();
        player->asyncAttachingDelay = 0.0f;
        auto skin = std::make_shared<Zorv::Microbes::Skins::Skin>();
        // The attachments keep plain pointers to the two templates, which are fixture members and
        // so outlive the test body. Their points add up to 4 + 3 = 7.
        for (const engine::Template* item : {&jaws, &spike}) {
            auto attachment = std::make_shared<Zorv::Microbes::Skins::ItemAttachment>();
            attachment->item = item;
            skin->itemAttachments.push_back(attachment);
        }
        player->InitSkin(skin);
        // Both skills share the same data, so the expected count of 2 counts entries and not
        // different kinds of skill.
        player->appliedSkills = {std::make_shared<Skill>(&dash), std::make_shared<Skill>(&dash)};
    }
    // The current microbe is set through a static call and would otherwise still be set in the
    // next test, which would break the case that expects none.
    void TearDown() override { LevelManager::SetCurrentMicrobe(nullptr); }

    static engine::Template ItemWithDNA(const char* name, int dna) {
        // The value is captured by copy because the callback builds items long after this function
        // has returned.
        return engine::Template(name, [dna](engine::GameObject& root) {
            root.AddComponent<Zorv::Microbes::Items::Item>().DNAPoints = dna;
        });
    }

    engine::Template jaws = ItemWithDNA("Jaws", 4);
    engine::Template spike = ItemWithDNA("Spike", 3);
    SkillData dash;
    LevelManager levels;
    Microbe* player = nullptr;
};

TEST_F(LevelAnalytics, TheEventDescribesTheCompletedLevelAndThePlayersMicrobe) {
    LevelManager::SetCurrentMicrobe(player);
    levels.Die();
    levels.SetEarnedPlasma(120);
    levels.SetSpentPlasma(-30);
    levels.SetEarnedGenes(6);
    levels.SetSpentGenes(-1);
    levels.SetSpentTime(93.25f);
    // Reaching 45 XP finishes level 0 and sends the event, so every counter has to be set before
    // this call.
    levels.EarnXP(45);

    const auto events = analytics().Named("level_complete");
    ASSERT_EQ(events.size(), 1u);
    const engine::AnalyticsEvent& event = events[0];
    EXPECT_EQ(event.kind, engine::AnalyticsEvent::Kind::LevelComplete);
    EXPECT_EQ(event.levelIndex, 1);
    // The level-up also clears the deaths, so a 1 here means the event was filled in before the
    // reset.
    EXPECT_EQ(event.IntParameter("deaths"), 1) << "the deaths of the level just completed";
    EXPECT_EQ(event.IntParameter("skills"), 2);
    EXPECT_EQ(event.IntParameter("dna"), 7);
    EXPECT_EQ(event.IntParameter("earned_plasma"), 120);
    // Spent amounts are running sums of negative changes and are reported with their sign.
    EXPECT_EQ(event.IntParameter("spent_plasma"), -30);
    EXPECT_EQ(event.IntParameter("earned_genes"), 6);
    EXPECT_EQ(event.IntParameter("spent_genes"), -1);
    // An exact comparison works because 93.25 has an exact binary form.
    EXPECT_EQ(event.FloatParameter("spent_time"), 93.25f);
    // Pins the full set, so a parameter added to the event must be added here as well.
    EXPECT_EQ(event.parameters.size(), 8u);
    EXPECT_EQ(log().Count("Send level completing data"), 1u);
}

TEST_F(LevelAnalytics, WithoutACurrentMicrobeTheEventCarriesNoData) {
    // No microbe was made current. The event still goes out with its level index, but even the
    // manager's own counters are left out.
    levels.EarnXP(45);
    const auto events = analytics().Named("level_complete");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].levelIndex, 1);
    EXPECT_TRUE(events[0].parameters.empty());
}

TEST_F(LevelAnalytics, AMicrobeWithoutASkinCountsNoDNA) {
    engine::GameObject& object = Make("Bare");
    // This microbe never had InitSkin called and has no skills, which must be reported as zeros
    // and not as missing parameters.
    LevelManager::SetCurrentMicrobe(&object.AddComponent<Microbe>());
    levels.EarnXP(45);
    const auto events = analytics().Named("level_complete");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].IntParameter("dna"), 0);
    EXPECT_EQ(events[0].IntParameter("skills"), 0);
}

TEST_F(LevelAnalytics, SettingTheCurrentMicrobeAnnouncesIt) {
    Microbe* heard = nullptr;
    levels.OnCurrentMicrobe.AddListener([&heard](Microbe* microbe) { heard = microbe; });
    // The setter is static while the signal belongs to one manager, so the announcement has to
    // reach the manager loaded in SetUp.
    LevelManager::SetCurrentMicrobe(player);
    EXPECT_EQ(heard, player);
    EXPECT_EQ(LevelManager::CurrentMicrobe(), player);
}

}  // namespace
