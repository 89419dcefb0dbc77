/*
 * Drives a root tab with three sub-tabs through selection, reselection and unselection, and checks
 * which tabs are enabled, which pages are active and which tab counts as current. The root's two
 * flags decide the outcome, so a table runs their combinations from a prepared starting state.
 * Each row rebuilds the tabs, sets the current one, forces the enabled states and only then makes
 * the selection under test. Two further tests count signals and log lines, to show that one change
 * is announced once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "foundation/tab_level.h"
#include "tests/support/headless.h"

namespace {

using UI::Tabs::TabLevel;
using Names = std::vector<std::string>;

// A root tab over sub-tabs A, B and C, each showing a page of its own.
class Tabs : public testsupport::HeadlessTest {
protected:
    // Tabs and pages are appended in step, so index i in tabs_ and in pages_ is one pair; Shown()
    // relies on this. The lists are not emptied here, so a second Build in one test needs them
    // cleared first.
    void Build(bool unselecting, bool selectAllWhenUnselected) {
        root_ = &Make("Root").AddComponent<TabLevel>();
        root_->unselecting = unselecting;
        root_->selectAllWhenUnselected = selectAllWhenUnselected;
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject& page = Make(std::string("Page ") + name);
            auto& tab = Make(name).AddComponent<TabLevel>();
            tab.activatedObjects.emplace_back(&page);
            root_->subLevels.emplace_back(&tab);
            tabs_.push_back(&tab);
            pages_.push_back(&page);
        }
    }
    TabLevel& Tab(const std::string& name) {
        for (TabLevel* tab : tabs_) {
            if (tab->gameObject().name == name) return *tab;
        }
        // A misspelt name ends the test with a message instead of handing back a null tab.
        throw std::logic_error("no tab " + name);
    }
    // Lists the enabled tabs in the order A, B, C, so expected lists must use that order too. It
    // also checks each page on the way, which makes every call an assertion as well as a query.
    Names Shown() const {
        Names shown;
        for (size_t i = 0; i < tabs_.size(); ++i) {
            if (tabs_[i]->enabled()) shown.push_back(tabs_[i]->gameObject().name);
            EXPECT_EQ(pages_[i]->activeSelf(), tabs_[i]->enabled()) << "the page follows its tab";
        }
        return shown;
    }
    std::string Current() const {
        TabLevel* current = root_->CurrentSubLevel();
        return current ? current->gameObject().name : "none";
    }

    TabLevel* root_ = nullptr;
    std::vector<TabLevel*> tabs_;
    std::vector<engine::GameObject*> pages_;
};

// One row: the flags, the state before, the selection made and the state expected after. The tabs
// shown and the current tab are given apart because they can differ: all three may be shown while
// none is current.
struct SelectionCase {
    bool unselecting;
    bool selectAll;
    Names shownBefore;    // the tabs enabled before
    std::string current;  // selected before ("none": nothing)
    std::string select;   // what is selected ("none": Unselect())
    Names shownAfter;
    std::string currentAfter;
};

TEST_F(Tabs, SelectionFollowsUnselectingAndSelectAllWhenUnselected) {
    // With only unselecting on, choosing A again while it is shown hides it and leaves nothing
    // current. With both flags on, the same step brings back A, B and C. With unselecting off, A
    // stays shown and current.
    const std::vector<SelectionCase> cases = {
        // Another tab: shown alone, whatever the flags.
        {false, false, {"B"}, "B", "A", {"A"}, "A"},
        {true, false, {"B"}, "B", "A", {"A"}, "A"},
        {false, true, {"B"}, "B", "A", {"A"}, "A"},
        {true, true, {"B"}, "B", "A", {"A"}, "A"},
        // A first selection out of the all-shown state: only both flags leave it.
        {true, true, {"A", "B", "C"}, "none", "A", {"A"}, "A"},
        {true, false, {"A", "B", "C"}, "none", "A", {"A", "B", "C"}, "A"},
        {false, true, {"A", "B", "C"}, "none", "A", {"A", "B", "C"}, "A"},
        {false, false, {"A", "B", "C"}, "none", "A", {"A", "B", "C"}, "A"},
        // The shown tab again, or none: only unselecting acts.
        {true, true, {"A"}, "A", "A", {"A", "B", "C"}, "none"},
        {true, false, {"A"}, "A", "A", {}, "none"},
        {false, true, {"A"}, "A", "A", {"A"}, "A"},
        {false, false, {"A"}, "A", "A", {"A"}, "A"},
        {true, true, {"A"}, "A", "none", {"A", "B", "C"}, "none"},
        {true, false, {"A"}, "A", "none", {}, "none"},
        {false, false, {"A"}, "A", "none", {"A"}, "A"},
    };
    for (const SelectionCase& c : cases) {
        // All objects of the previous row go, the old root included. The step lets the destruction
        // finish, and the lists are cleared because their pointers no longer lead to living tabs.
        for (auto* object : runtime().AllObjects()) engine::Destroy(object);
        Step();
        tabs_.clear();
        pages_.clear();
        Build(c.unselecting, c.selectAll);
        if (c.current != "none") {
            // Selected with both flags off, so nothing else changes.
            const bool unselecting = root_->unselecting, selectAll = root_->selectAllWhenUnselected;
            root_->unselecting = root_->selectAllWhenUnselected = false;
            root_->SetCurrentSubLevel(&Tab(c.current));
            root_->unselecting = unselecting;
            root_->selectAllWhenUnselected = selectAll;
        }
        // Enabled states are forced after the current tab is set, since that selection changes
        // them. This is also how the state with all tabs shown and none current is reached.
        for (TabLevel* tab : tabs_) {
            const bool shown = std::find(c.shownBefore.begin(), c.shownBefore.end(),
                                         tab->gameObject().name) != c.shownBefore.end();
            tab->SetEnabled(shown);
        }
        // Names the row in a failure message, as all rows share the same two checks.
        const std::string where = std::string("unselecting ") + (c.unselecting ? "on" : "off") +
                                  ", select all " + (c.selectAll ? "on" : "off") + ", " + c.current +
                                  " current, selecting " + c.select;
        root_->SetCurrentSubLevel(c.select == "none" ? nullptr : &Tab(c.select));
        EXPECT_EQ(Shown(), c.shownAfter) << where;
        EXPECT_EQ(Current(), c.currentAfter) << where;
    }
}

TEST_F(Tabs, ShowingAndHidingATabIsAnnouncedAndLoggedWithItsName) {
    Build(false, false);
    // All tabs start hidden, so that selecting B really has something to enable. The listeners are
    // added and the log cleared afterwards, which keeps this preparation out of the counts.
    for (TabLevel* tab : tabs_) tab->SetEnabled(false);
    std::vector<std::string> signals;
    Tab("B").OnEnabled.AddListener(
        [&signals](TabLevel* tab) { signals.push_back("on " + tab->gameObject().name); });
    Tab("B").OnDisabled.AddListener(
        [&signals](TabLevel* tab) { signals.push_back("off " + tab->gameObject().name); });
    log().Clear();
    root_->SetCurrentSubLevel(&Tab("B"));
    EXPECT_TRUE(pages_[1]->activeSelf());
    // Selecting A is what hides B, so B gets one signal of each kind, in that order. A's own
    // showing appears only in the log, as no listener is attached to it.
    root_->SetCurrentSubLevel(&Tab("A"));
    EXPECT_EQ(signals, (Names{"on B", "off B"}));
    EXPECT_EQ(log().Count("Enable tab B"), 1u);
    EXPECT_EQ(log().Count("Disable tab B"), 1u);
    EXPECT_EQ(log().Count("Enable tab A"), 1u);
    EXPECT_FALSE(pages_[1]->activeSelf());
    EXPECT_TRUE(pages_[0]->activeSelf());
}

TEST_F(Tabs, ATabBuiltWithItsSceneShowsOnceByItsFirstFrame) {
    log().Clear();
    int shown = 0;
    engine::GameObject* page = nullptr;
    {
        // The tab is not shown until the scope closes, by which time its page and its listener are
        // attached; shown earlier, it would miss both.
        engine::BuildScope building;  // as a scene or a template is built
        page = &Make("Page");
        // The page starts inactive, so finding it active later is the tab's doing.
        page->SetActive(false);
        auto& tab = Make("Fresh").AddComponent<TabLevel>();
        tab.activatedObjects.emplace_back(page);
        tab.OnEnabled.AddListener([&shown](TabLevel*) { ++shown; });
    }
    // Several frames are run so that a second showing in a later frame would raise the count above
    // 1.
    Step(3);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log().Count("Enable tab Fresh"), 1u) << "its first frame does not show it again";
}

}  // namespace
