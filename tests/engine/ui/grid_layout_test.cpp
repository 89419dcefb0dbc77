/*
 * Checks how a grid layout group places its children and sizes itself. Each test builds a grid and
 * its cells through the fixture, runs Step so that the layout happens, then compares cell corners.
 * Corners are offsets from the grid's top-left, with y negative downwards, so one column is 60 +
 * 10 = 70 across and one row 40 + 10 = 50 down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/headless.h"

namespace {

using uitest::Corner;

class GridLayout : public testsupport::HeadlessTest {
protected:
    // A 250 × 200 grid of 60 × 40 cells, 10 apart: three cells to a row.
    engine::GridLayoutGroup& Grid() {
        engine::GameObject& object = Make("Grid");
        auto& rect = engine::RectTransform::Of(object);
        // Three cells take 3 × 60 + 2 × 10 = 200 of the 250; a fourth would need 270 and so wraps.
        rect.SetSizeDelta({250.0f, 200.0f});
        auto& grid = object.AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = {60.0f, 40.0f};
        grid.spacing = {10.0f, 10.0f};
        return grid;
    }
    engine::RectTransform& Cell(engine::GridLayoutGroup& grid, engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto& rect = engine::RectTransform::Of(Make("Cell", &grid.transform()));
        rect.SetPivot(pivot);
        return rect;
    }
};

TEST_F(GridLayout, CellsFillRowsFromTheTopLeftAndWrapAtTheWidth) {
    engine::GridLayoutGroup& grid = Grid();
    std::vector<engine::RectTransform*> cells;
    // The second cell is pivoted at its top-left and the others at their centre, so the equal
    // spacing shows that the pivot does not shift a cell.
    for (int i = 0; i < 4; ++i)
        cells.push_back(&Cell(grid, i == 1 ? engine::Vector2{0.0f, 1.0f} : engine::Vector2{0.5f, 0.5f}));
    Step();
    const std::vector<engine::Vector2> expected{{0, 0}, {70, 0}, {140, 0}, {0, -50}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Corner(*cells[i]), expected[i]) << "cell " << i;
        EXPECT_EQ(cells[i]->sizeDelta(), (engine::Vector2{60.0f, 40.0f}));
        // The group also anchors each cell to the grid's top-left corner.
        EXPECT_EQ(cells[i]->anchorMin(), (engine::Vector2{0.0f, 1.0f}));
    }
}

TEST_F(GridLayout, AnInactiveChildTakesNoCellAndAGoneOneFreesItsCell) {
    engine::GridLayoutGroup& grid = Grid();
    engine::RectTransform& first = Cell(grid);
    engine::RectTransform& hidden = Cell(grid);
    engine::RectTransform& last = Cell(grid);
    hidden.gameObject().SetActive(false);
    Step();
    // Had the hidden child kept its cell, last would be at 140.
    EXPECT_EQ(Corner(last), (engine::Vector2{70.0f, 0.0f}));
    engine::Destroy(&first.gameObject());
    Step(2);
    EXPECT_EQ(Corner(last), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(GridLayout, AChildThatIgnoresLayoutIsNeitherPlacedNorCounted) {
    engine::GridLayoutGroup& grid = Grid();
    engine::RectTransform& first = Cell(grid);
    engine::RectTransform& free = Cell(grid);
    // The free child sits between the other two in child order, so counting it would push last to
    // 140.
    free.gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    free.SetAnchoredPosition({500.0f, 500.0f});
    engine::RectTransform& last = Cell(grid);
    Step();
    EXPECT_EQ(Corner(first), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Corner(last), (engine::Vector2{70.0f, 0.0f})) << "the free child takes no cell";
    EXPECT_EQ(free.anchoredPosition(), (engine::Vector2{500.0f, 500.0f})) << "and stays where it was put";
}

TEST_F(GridLayout, ARectangleNarrowerThanACellStillHoldsOneToARow) {
    engine::GridLayoutGroup& grid = Grid();
    // Not even one 60-wide cell fits in 20, so the column count must be held at one or more; the
    // second cell then goes down a row.
    engine::RectTransform::Of(grid.gameObject()).SetSizeDelta({20.0f, 200.0f});
    engine::RectTransform& first = Cell(grid);
    engine::RectTransform& second = Cell(grid);
    Step();
    EXPECT_EQ(Corner(first), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(Corner(second), (engine::Vector2{0.0f, -50.0f}));
}

TEST_F(GridLayout, PaddingAndAFixedColumnCountPlaceTheCellsAndSizeTheGrid) {
    engine::GridLayoutGroup& grid = Grid();
    // The expected numbers fix the order as left, right, top, bottom: the first cell starts at x
    // 15 and y -20.
    grid.padding = {15.0f, 5.0f, 20.0f, 8.0f};
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Cell(grid));
    Step();
    const std::vector<engine::Vector2> expected{{15, -20}, {85, -20}, {15, -70}, {85, -70}, {15, -120}};
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(Corner(*cells[i]), expected[i]) << "cell " << i;
    // The width is 15 + 2 × 60 + 10 + 5 = 150 and the height 20 + 3 × 40 + 2 × 10 + 8 = 168. Five
    // cells in two columns need a third, partly filled row. Grid() never sets fitToContent, so
    // fitting is on by default.
    EXPECT_EQ(engine::RectTransform::Of(grid.gameObject()).sizeDelta(), (engine::Vector2{150.0f, 168.0f}))
        << "two columns and three rows, with the padding";
    grid.fitToContent = false;
    // A height of 50 is less than the three rows need, so a grid that still fitted itself would
    // change it.
    engine::RectTransform::Of(grid.gameObject()).SetSizeDelta({400.0f, 50.0f});
    Step();
    EXPECT_EQ(engine::RectTransform::Of(grid.gameObject()).sizeDelta(), (engine::Vector2{400.0f, 50.0f}))
        << "without fitting, the size is left alone";
}

}  // namespace
