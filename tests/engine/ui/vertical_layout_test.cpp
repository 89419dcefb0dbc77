/*
 * Lays out rows in a vertical group and checks their corners, widths and the height the column
 * ends up with. Column and Row build the objects, one Step runs the layout, and Corner then turns
 * anchored positions into top left corners so that rows with different pivots compare alike.
 * Offsets go down from the column's top, so they are negative.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/headless.h"

namespace {

using uitest::Corner;

class VerticalLayout : public testsupport::HeadlessTest {
protected:
    // A column 300 wide with 10 of padding left, 20 right and 5 on top, rows 4 apart.
    engine::VerticalLayoutGroup& Column() {
        engine::GameObject& object = Make("Column");
        auto& rect = engine::RectTransform::Of(object);
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 1.0f});
        // The height of 10 is only a start; the layout replaces it with the height its rows need.
        rect.SetSizeDelta({300.0f, 10.0f});
        auto& column = object.AddComponent<engine::VerticalLayoutGroup>();
        column.spacing = 4.0f;
        column.padding = {10.0f, 20.0f, 5.0f, 1.0f};
        return column;
    }
    engine::RectTransform& Row(engine::VerticalLayoutGroup& column, float height,
                               engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto& rect = engine::RectTransform::Of(Make("Row", &column.transform()));
        rect.SetPivot(pivot);
        // The width of 50 is replaced too, by 300 - 10 - 20 = 270, while the height is kept.
        rect.SetSizeDelta({50.0f, height});
        return rect;
    }
};

TEST_F(VerticalLayout, RowsStackFromTheTopInSiblingOrderAcrossTheWidth) {
    engine::VerticalLayoutGroup& column = Column();
    engine::RectTransform& first = Row(column, 30.0f);
    // A top left pivot among centred ones shows that the stacking does not depend on the pivot.
    engine::RectTransform& second = Row(column, 50.0f, {0.0f, 1.0f});
    engine::RectTransform& third = Row(column, 20.0f);
    Step();
    EXPECT_EQ(Corner(first), (engine::Vector2{10.0f, -5.0f}));
    // Rows start below the previous one and its gap: -5 - 30 - 4 = -39, then -39 - 50 - 4 = -93.
    EXPECT_EQ(Corner(second), (engine::Vector2{10.0f, -39.0f}));
    EXPECT_EQ(Corner(third), (engine::Vector2{10.0f, -93.0f}));
    for (auto* row : {&first, &second, &third}) EXPECT_EQ(row->sizeDelta().x, 270.0f);
    EXPECT_EQ(second.sizeDelta().y, 50.0f) << "a row keeps its height";
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(column.gameObject()).rect().height,
                    5.0f + 100.0f + 8.0f + 1.0f);
}

TEST_F(VerticalLayout, ARowMovedFirstTakesTheTopAndAHiddenOneTakesNoPlace) {
    engine::VerticalLayoutGroup& column = Column();
    engine::RectTransform& older = Row(column, 30.0f);
    engine::RectTransform& hidden = Row(column, 30.0f);
    hidden.gameObject().SetActive(false);
    engine::RectTransform& newer = Row(column, 30.0f);
    // Newer was made last, so only its place among the siblings can bring it to the top. Older
    // then follows at -5 - 30 - 4 = -39.
    newer.transform().SetAsFirstSibling();
    Step();
    EXPECT_EQ(Corner(newer).y, -5.0f);
    EXPECT_EQ(Corner(older).y, -39.0f);
    engine::Destroy(&newer.gameObject());
    Step(2);
    EXPECT_EQ(Corner(older).y, -5.0f) << "a row gone frees its place";
}

}  // namespace
