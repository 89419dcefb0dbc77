/*
 * Tests two kinds of list: one that stacks its shown rows, slides them into place and sizes
 * itself, and one that remembers a selected row. In the first, shown row k, counted from 0, rests
 * at y = -(10 + 100k), and the height is 10 + 100 per shown row + 20; the expected numbers follow
 * from this. The scrolling tests make that list the content of a scroll view, so its height also
 * sets the scroll range.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "foundation/drag_and_drop_handler.h"
#include "foundation/selecting_list.h"
#include "foundation/ui_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vector2;

// A list whose rectangle's top edge is at 0, with top 10, spacing 100 and bottom 20.
class AnimatedList : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        auto& object = Make("List", &canvas->transform());
        listRect = &engine::RectTransform::Of(object);
        // With the pivot on the top edge, a change of height moves only the bottom edge, and the
        // rows' y values keep their origin.
        listRect->SetPivot({0.5f, 1.0f});
        listRect->SetSizeDelta({200.0f, 0.0f});
        list = &object.AddComponent<UI::UIList>();
        list->top = 10.0f;
        list->bottom = 20.0f;
    }
    // Makes the row a child of the list without adding it, so a test decides when it starts to
    // count. With no duration and no delay a row reaches its place within one step.
    UI::UIListItem& Row(const std::string& name, float duration = 0.0f, float delay = 0.0f) {
        auto& row = Make(name, &list->transform()).AddComponent<UI::UIListItem>();
        row.animationDuration = duration;
        row.delay = delay;
        return row;
    }
    std::tuple<UI::UIListItem&, UI::UIListItem&, UI::UIListItem&> ThreeShownRows() {
        UI::UIListItem& a = Row("A");
        UI::UIListItem& b = Row("B");
        UI::UIListItem& c = Row("C");
        for (UI::UIListItem* row : {&a, &b, &c}) list->Add(*row, true);
        return {a, b, c};
    }
    static float Y(UI::UIListItem& row) { return row.rectTransform().anchoredPosition().y; }
    float Height() const { return listRect->sizeDelta().y; }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* listRect = nullptr;
    UI::UIList* list = nullptr;
};

TEST_F(AnimatedList, ShownRowsStackFromTheTopAndTheListFitsThem) {
    auto [a, b, c] = ThreeShownRows();
    Step();
    EXPECT_FLOAT_EQ(Y(a), -10.0f);
    EXPECT_FLOAT_EQ(Y(b), -110.0f);
    EXPECT_FLOAT_EQ(Y(c), -210.0f);
    EXPECT_FLOAT_EQ(Height(), 330.0f);
    EXPECT_FLOAT_EQ(listRect->sizeDelta().x, 200.0f);

    b.SetVisible(false);
    Step();
    EXPECT_FLOAT_EQ(Y(c), -110.0f) << "a hidden row takes no place";
    EXPECT_FLOAT_EQ(Height(), 230.0f);
    b.SetVisible(true);
    Step();
    EXPECT_FLOAT_EQ(Y(b), -110.0f);
    EXPECT_FLOAT_EQ(Y(c), -210.0f);
    EXPECT_FLOAT_EQ(Height(), 330.0f);
}

TEST_F(AnimatedList, RowsSlideAfterTheirDelayAndASecondMoveStopsTheFirstWhereItStands) {
    UI::UIListItem& a = Row("A", 1.0f, 0.5f);
    list->SetupList(false);
    list->Add(a, true);
    // The delay is 0.5 s, so at 0.4 s nothing has moved. At 1.0 s the row is half a second into
    // its one-second slide; only bounds are checked there, which leaves the easing open.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Y(a), 0.0f) << "waiting out its delay";
    StepSeconds(0.6f);
    const float halfway = Y(a);
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -10.0f);

    UI::UIListItem& b = Row("B", 1.0f, 0.5f);
    // Adding B moves A afresh, although A's place is still -10.
    list->Add(b, true);
    EXPECT_FLOAT_EQ(Y(a), halfway) << "moved again, the slide is killed where it stands";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Y(a), halfway) << "and the new slide waits out its own delay";
    // This makes 1.9 s since B was added, past the 0.5 s delay and the 1 s slide.
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(Y(a), -10.0f);
    EXPECT_FLOAT_EQ(Y(b), -110.0f);
}

TEST_F(AnimatedList, ResettingPositionsStartsEveryRowOneStepAboveTheFirstPlace) {
    UI::UIListItem& a = Row("A", 1.0f, 0.2f);
    UI::UIListItem& b = Row("B", 1.0f, 0.2f);
    list->Add(a, true);
    list->Add(b, false);
    list->SetupList(true);
    // The first place is -10, and one row spacing above it is 90. No step has run since SetupList,
    // so neither row has begun to slide. The height counts only the shown row: 10 + 100 + 20 =
    // 130.
    EXPECT_FLOAT_EQ(Y(a), 90.0f);
    EXPECT_FLOAT_EQ(Y(b), 90.0f) << "hidden rows are placed too";
    EXPECT_FLOAT_EQ(Height(), 130.0f);
}

TEST_F(AnimatedList, ManualPositionsLeaveRowsAndSizeAlone) {
    list->manualPositions = true;
    UI::UIListItem& a = Row("A");
    a.rectTransform().SetAnchoredPosition({5.0f, 5.0f});
    list->Add(a, true);
    // The step gives the list its chance to lay out, so unchanged values mean that it held back.
    Step();
    EXPECT_FLOAT_EQ(Y(a), 5.0f);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
}

TEST_F(AnimatedList, RemovingWithANegativeTimeKeepsTheRowAndClearDestroysEveryRow) {
    auto [a, b, c] = ThreeShownRows();
    list->Remove(b, -1.0f);
    Step();
    // A Ref turns false once its object is destroyed, so it can tell a row that was merely
    // unlisted from one that is gone; a plain pointer could not.
    engine::Ref<UI::UIListItem> kept = &b;
    ASSERT_TRUE(kept);
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(list->Items().size(), 2U);
    EXPECT_FLOAT_EQ(Y(c), -110.0f);
    b.Show();
    Step();
    EXPECT_FLOAT_EQ(Height(), 230.0f) << "an unlisted row no longer lays the list out";

    // Taken before Clear, because a and c must not be used once their rows are destroyed.
    engine::Ref<UI::UIListItem> first = &a;
    engine::Ref<UI::UIListItem> last = &c;
    list->Clear();
    Step();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);
    EXPECT_TRUE(kept);
    // With no rows left, only top and bottom remain: 10 + 20.
    EXPECT_FLOAT_EQ(Height(), 30.0f);
}

TEST_F(AnimatedList, ChoosingARowTellsTheList) {
    UI::UIListItem& a = Row("A");
    list->Add(a, true);
    std::vector<UI::UIListItem*> chosen;
    list->OnChoose.AddListener([&](UI::UIListItem* row) { chosen.push_back(row); });
    list->Choose(&a);
    EXPECT_EQ(chosen, (std::vector<UI::UIListItem*>{&a}));
    EXPECT_EQ(a.list.Get(), list);
}

// Five rows in a 200 × 300 viewport at screen (100, 100), the list as the scroll view's content,
// the drags on a surface over it handed over by a drag-and-drop handler.
class ScrolledList : public AnimatedList {
protected:
    void SetUp() override {
        AnimatedList::SetUp();
        auto& viewport = MakeImage("Viewport", canvas->transform(), {100, 100, 200, 300});
        scroll = &viewport.gameObject().AddComponent<engine::ScrollView>();
        list->transform().SetParent(&viewport.transform());
        // Anchors and pivot at the top left make ContentY 0 at the top end, growing as the list
        // scrolls down.
        listRect->SetAnchors({0, 1}, {0, 1});
        listRect->SetPivot({0, 1});
        listRect->SetAnchoredPosition({0, 0});
        scroll->SetContent(listRect);
        auto& surface = MakeImage("Surface", viewport.transform(), {0, 0, 200, 300});
        handler = &surface.gameObject().AddComponent<UI::DragAndDropHandler>();
        handler->swipeHandler = scroll;
        for (int i = 0; i < 5; ++i) {
            rows.push_back(&Row("Row" + std::to_string(i)));
            list->Add(*rows.back(), true);
        }
        // Lays the rows out, so each test starts from the full height of 530.
        Step();
    }
    float ContentY() const { return listRect->anchoredPosition().y; }
    engine::ScrollView* scroll = nullptr;
    UI::DragAndDropHandler* handler = nullptr;
    std::vector<UI::UIListItem*> rows;
};

TEST_F(ScrolledList, TheScrollRangeFollowsTheRowsShownAndHidden) {
    ASSERT_FLOAT_EQ(Height(), 530.0f);
    // The range is content less viewport: 530 - 300 = 230. With three rows hidden the content is
    // 230 high, which is less than the viewport, so no range remains and the content returns to 0.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 230.0f) << "at the bottom end";
    for (int i = 2; i < 5; ++i) rows[static_cast<size_t>(i)]->Hide();
    Step();
    EXPECT_FLOAT_EQ(Height(), 230.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "content that fits rests at the top, in the same frame";
    for (int i = 2; i < 5; ++i) rows[static_cast<size_t>(i)]->Show();
    Step();
    // The step before this one restores the height to 530; without it the bottom end would be
    // worked out from the short content.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 230.0f);
}

TEST_F(ScrolledList, ASwipeHandedOverByTheDragAndDropHandlerScrollsTheList) {
    Vector2 at{200.0f, 200.0f};
    Press(at);
    StepSeconds(0.1f);
    // Five moves of 20 make 100 units. The check asks for more than 50 only, which leaves room for
    // movement spent before the swipe is recognised.
    for (int i = 0; i < 5; ++i) {
        at.y += 20.0f;
        MoveTo(at);
    }
    EXPECT_EQ(handler->State(), UI::DragAndDropState::Swipe);
    EXPECT_GT(ContentY(), 50.0f);
    Release(at);
    EXPECT_EQ(handler->State(), UI::DragAndDropState::Idle);
    EXPECT_FALSE(scroll->dragging());

    const float scrolled = ContentY();
    Press(at);
    // Holding for 0.6 s turns the movement into a drag, while 0.1 s above still gave a swipe, so
    // the limit has to lie between the two.
    StepSeconds(0.6f);
    at.y += 60.0f;
    MoveTo(at);
    Release(at);
    EXPECT_FLOAT_EQ(ContentY(), scrolled) << "a long press is a drag, not a scroll";
}

// Three rows of one selecting list.
class Selecting : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        list = &Make("List").AddComponent<UI::Lists::SelectingList>();
        for (const char* name : {"A", "B", "C"}) {
            auto& row = Make(name).AddComponent<UI::Lists::SelectingListItem>();
            // The click reaches the list through this pointer; the rows are not registered with
            // the list here.
            row.selectingList = list;
            row.OnSelected.AddListener([this](UI::Lists::SelectingListItem* r) {
                heard.push_back(r->gameObject().name + " selected");
            });
            row.OnUnSelected.AddListener([this](UI::Lists::SelectingListItem* r) {
                heard.push_back(r->gameObject().name + " unselected");
            });
            rows.push_back(&row);
        }
    }
    UI::Lists::SelectingList* list = nullptr;
    std::vector<UI::Lists::SelectingListItem*> rows;
    // Both signals of all three rows go into one record, so the tests check their order too.
    std::vector<std::string> heard;
};

TEST_F(Selecting, ANewSelectionUnselectsTheLastAndTheFirstOnlySelects) {
    rows[0]->ClickToSelect();
    EXPECT_EQ(heard, (std::vector<std::string>{"A selected"}));
    // The old row is told before the new one.
    rows[1]->ClickToSelect();
    EXPECT_EQ(heard, (std::vector<std::string>{"A selected", "A unselected", "B selected"}));
    EXPECT_EQ(list->Selected(), rows[1]);
}

TEST_F(Selecting, SelectingTheSelectedRowAgainOnlyUnselectsItAndKeepsIt) {
    list->SetSelected(rows[2]);
    list->SelectItem(rows[2]);
    EXPECT_EQ(heard, (std::vector<std::string>{"C selected", "C unselected"}));
    EXPECT_EQ(list->Selected(), rows[2]);
}

TEST_F(Selecting, SelectingNothingUnselectsAndARowWithoutAListDoesNothing) {
    rows[0]->ClickToSelect();
    list->SelectItem(nullptr);
    EXPECT_EQ(list->Selected(), nullptr);
    rows[1]->selectingList = nullptr;
    // Nothing follows A's unselect in the record, so a click without a list raises no signal.
    rows[1]->ClickToSelect();
    EXPECT_EQ(heard, (std::vector<std::string>{"A selected", "A unselected"}));
}

TEST_F(Selecting, ADestroyedSelectionIsNoLongerSelected) {
    rows[0]->ClickToSelect();
    engine::Destroy(rows[0]->gameObject());
    Step();
    EXPECT_EQ(list->Selected(), nullptr);
    // No "A unselected" comes with this click: the list has to treat the destroyed row as no
    // selection instead of signalling through it.
    rows[1]->ClickToSelect();
    EXPECT_EQ(heard, (std::vector<std::string>{"A selected", "B selected"}));
}

}  // namespace
