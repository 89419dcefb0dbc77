/*
 * Checks three screens that turn trackers of a finished match into text. The battle royal screen
 * fills a localized phrase with place, kills and rounded damage. The virus carrier screen sorts
 * contestants by score, writes up to three lines around the player's place and switches on that
 * line's marker. The event screen raises the damage as text to its listeners. Each test sets the
 * trackers, calls Show and reads the text, markers or raised strings.
 */
#include "world/results_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "progression/battle_results_tracker.h"
#include "progression/battle_royal_results_tracker.h"
#include "progression/vc_results_tracker.h"
#include "tests/support/headless.h"
#include "tests/support/phrases.h"
#include "world/score.h"

namespace {

using Zorv::Player::Progress::Results::BattleResultsTracker;
using Zorv::Player::Progress::Results::BattleRoyalResultsTracker;
using Zorv::Player::Progress::Results::VCResultsTracker;

class BattleRoyalResults : public testsupport::HeadlessTest {
protected:
    BattleRoyalResults() {
        // Holds back waking until the constructor ends, so the components wake with the phrase
        // name and the text already set.
        engine::BuildScope scope;
        testsupport::MakeEnglishPhrases({{"Results", "Place {0}, {1} kills, {2} damage"}});
        engine::GameObject& panel = Make("Results");
        panel.AddComponent<engine::Text>();
        text = &panel.AddComponent<engine::LocalizedText>();
        text->SetPhraseName("Results");
        screen = &panel.AddComponent<Zorv::UI::ShowBattleRoyalResults>();
        screen->text = text;
        tracker = &Make("Player").AddComponent<BattleRoyalResultsTracker>();
    }

    engine::LocalizedText* text = nullptr;
    Zorv::UI::ShowBattleRoyalResults* screen = nullptr;
    BattleRoyalResultsTracker* tracker = nullptr;
};

TEST_F(BattleRoyalResults, ThePlaceKillsAndWholeDamageFillThePhrase) {
    tracker->SetRank(3);
    tracker->SetKills(4);
    tracker->SetDamage(1250.5f);
    screen->Show(tracker);
    // 1250.5 lies halfway between two whole numbers and goes to the even one, 1250.
    EXPECT_EQ(text->arguments(), (std::vector<std::string>{"3", "4", "1250"}));
    EXPECT_EQ(text->text()->text(), "Place 3, 4 kills, 1250 damage");
}

TEST_F(BattleRoyalResults, DamageIsRoundedHalvesToEven) {
    struct Case {
        float damage;
        const char* shown;
    };
    // Halves go to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14. -0.4 shows no
    // minus sign. The last value is the float nearest to 3e12, beyond the range of a 32-bit
    // integer, and is still written in full.
    for (const Case& c : std::vector<Case>{{12.5f, "12"},
                                           {13.5f, "14"},
                                           {0.5f, "0"},
                                           {12.49f, "12"},
                                           {12.51f, "13"},
                                           {0.0f, "0"},
                                           {-0.4f, "0"},
                                           {3e12f, "3000000053248"}}) {
        tracker->SetDamage(c.damage);
        screen->Show(tracker);
        // The damage is the third argument of the phrase, after place and kills.
        EXPECT_EQ(text->arguments().at(2), c.shown) << c.damage;
    }
}

TEST_F(BattleRoyalResults, NoTrackerOrNoTextShowsNothing) {
    screen->Show(nullptr);
    EXPECT_TRUE(text->arguments().empty());
    // Only the screen's link is cut. The fixture's own pointer still reaches the component, so the
    // test can see that it was not filled.
    screen->text = nullptr;
    screen->Show(tracker);
    EXPECT_TRUE(text->arguments().empty());
}

// A score table of contestants "A" to "F" and a screen of three lines.
class VirusCarrierResults : public testsupport::HeadlessTest {
protected:
    VirusCarrierResults() {
        engine::GameObject& panel = Make("Results");
        screen = &panel.AddComponent<Zorv::UI::ShowVirusCarrierResults>();
        for (size_t i = 0; i < 3; ++i) {
            screen->text[i] = &Make("Line", &panel.transform()).AddComponent<engine::Text>();
            engine::GameObject& marker = Make("Marker", &panel.transform());
            // Hidden at the start, so an active marker was switched on by Show.
            marker.SetActive(false);
            screen->playerImages[i] = &marker;
        }
    }

    // Contestants with these scores, named "A", "B", … in list order.
    std::vector<engine::Ref<VCResultsTracker>> Table(const std::vector<int>& scores) {
        std::vector<engine::Ref<VCResultsTracker>> trackers;
        for (size_t i = 0; i < scores.size(); ++i) {
            engine::GameObject& contestant = Make(std::string(1, static_cast<char>('A' + i)));
            auto& tracker = contestant.AddComponent<VCResultsTracker>();
            auto& kills = contestant.AddComponent<Zorv::Mechanics::Scores::Score>();
            // The score is what the screen sorts by, and the object's name is what it prints
            // beside it.
            kills.SetNumber(scores[i]);
            tracker.scoreKills = &kills;
            trackers.emplace_back(&tracker);
        }
        return trackers;
    }
    std::vector<std::string> Lines() const {
        return {screen->text[0]->text(), screen->text[1]->text(), screen->text[2]->text()};
    }
    int Marked() const {
        // -1 stands for no marked line and 99 for more than one, so a single comparison checks
        // both the place and that no other line is marked.
        int marked = -1;
        for (int i = 0; i < 3; ++i)
            if (screen->playerImages[i]->activeSelf()) marked = marked == -1 ? i : 99;
        return marked;
    }

    Zorv::UI::ShowVirusCarrierResults* screen = nullptr;
};

TEST_F(VirusCarrierResults, ThreeLinesAroundThePlayersPlaceWithItsLineMarked) {
    struct Case {
        int id;  // in the list below; places by score: D 1st, B 2nd, F 3rd, A 4th, E 5th, C 6th
        std::vector<std::string> lines;
        int marker;
    };
    const std::vector<Case> cases = {
        {3, {"1: D: 50", "2: B: 40", "3: F: 30"}, 0},
        {1, {"1: D: 50", "2: B: 40", "3: F: 30"}, 1},
        {0, {"2: B: 40", "3: F: 30", "4: A: 20"}, 2},
        {2, {"4: A: 20", "5: E: 10", "6: C: 0"}, 2},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i) {
            // Show appends to what a line holds, so the text of the case before has to be cleared.
            screen->text[i]->SetText("");
            screen->playerImages[i]->SetActive(false);
        }
        screen->Show(Table({20, 40, 0, 50, 10, 30}), c.id);
        EXPECT_EQ(Lines(), c.lines) << "player " << c.id;
        EXPECT_EQ(Marked(), c.marker) << "player " << c.id;
    }
}

TEST_F(VirusCarrierResults, WithTwoContestantsTheThirdFieldIsLeftAlone) {
    screen->text[2]->SetText("untouched");
    // The player is A with 5, second behind B, so the second line is marked.
    screen->Show(Table({5, 9}), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1: B: 9", "2: A: 5", "untouched"}));
    EXPECT_EQ(Marked(), 1);
}

TEST_F(VirusCarrierResults, ASecondShowAddsItsLinesToTheFirst) {
    const auto table = Table({5, 9, 7});
    screen->Show(table, 0);
    screen->Show(table, 0);
    // The repeated text follows with no separator, so a caller that shows the screen twice has to
    // clear the fields first.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1: B: 91: B: 9", "2: C: 72: C: 7", "3: A: 53: A: 5"}));
}

TEST_F(VirusCarrierResults, AnIndexOutsideTheListOrAGoneTrackerShowsNothing) {
    auto table = Table({5, 9, 7});
    // The valid indices are 0 to 2, so 3 is the first one past the end.
    for (int id : {-1, 3, 100}) screen->Show(table, id);
    engine::Destroy(&table[1]->gameObject());
    // Once the frame has freed the object, the entry stays in the table but no longer leads to a
    // tracker.
    Step();
    screen->Show(table, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Marked(), -1);
    // Without B the scores are 7 and 5, so C moves up to first, A is second and the third line
    // stays empty.
    screen->Show(table, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1: C: 7", "2: A: 5", ""}))
        << "a gone tracker takes no place";
}

TEST_F(VirusCarrierResults, HigherScoresComeFirstAndEqualScoresCompareEqual) {
    const auto table = Table({5, 9, 5});
    // A negative result puts the first argument ahead, so 9 sorts before 5. Swapping the arguments
    // has to flip the sign for the order to be consistent.
    EXPECT_LT(Zorv::UI::ShowVirusCarrierResults::CompareScores(*table[1], *table[0]), 0);
    EXPECT_GT(Zorv::UI::ShowVirusCarrierResults::CompareScores(*table[0], *table[1]), 0);
    EXPECT_EQ(Zorv::UI::ShowVirusCarrierResults::CompareScores(*table[0], *table[2]), 0);
}

class VirusEventResults : public testsupport::HeadlessTest {};

TEST_F(VirusEventResults, TheDamageIsRaisedWithoutItsFraction) {
    auto& tracker = Make("Player").AddComponent<BattleResultsTracker>();
    auto& screen = Make("Results").AddComponent<Zorv::UI::ShowVirusEventResults>();
    std::vector<std::string> raised;
    screen.OnDamage.AddListener([&](std::string text) { raised.push_back(text); });
    // With no tracker set nothing is raised, which is why the list below holds four entries for
    // five calls.
    screen.Show();
    screen.resultsTracker = &tracker;
    // The fraction is cut, not rounded: 99.99 gives 99, and 13.5 gives 13 where the battle royal
    // screen shows 14.
    for (float damage : {99.99f, 13.5f, 0.0f, 7.0f}) {
        tracker.SetDamage(damage);
        screen.Show();
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"99", "13", "0", "7"}));
}

}  // namespace
