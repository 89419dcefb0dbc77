/*
 * Checks how an AreaGrid divides its rectangle into cells, keeps a filling map per key and picks
 * places for spawns. The fixture builds the grid inside a build scope, so a test's settings are in
 * place before start-up lays out cells and spawns the tags' amounts. A presence made afterwards
 * enters the maps with the next Step(), weighing on its own cell and the neighbours, and leaves
 * them when destroyed, unregistered, pushed or swept out. Replacements pass through a spawner's
 * queue, so tests let time run before reading the shared spawned list. The last test mixes these
 * operations at random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/world_checks.h"
#include "tests/world/area_fixture.h"
#include "world/area_cell.h"
#include "world/area_grid.h"

namespace {

using namespace areatest;
using engine::Vector2;
using engine::Vector2Int;
using Zorv::World::Areas::Grid::AreaCell;
using Zorv::World::Areas::Grid::AreaGrid;

// A cell with a status sprite, as the scenes' cell template has.
engine::Template CellTemplate() {
    return engine::Template("Cell", [](engine::GameObject& root) {
        auto& cell = root.AddComponent<AreaCell>();
        auto& status = root.AddComponent<engine::SpriteRenderer>();
        // Alpha starts at zero, so any opacity a test reads later was put there by the grid's
        // debug tint.
        status.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        cell.status = &status;
    });
}

class Grid : public AreaTest {
protected:
    // A grid of 10 x 5 cells of 10 x 10 around the origin, a "Virus" tag spawning nothing at
    // the start and a disabled "Rock" tag; set() changes what it likes before the grid wakes.
    template <class Set>
    AreaGrid& MakeGrid(Set set) {
        // The scope closes when the function returns, so start-up has run by the time the caller
        // holds the grid: tests read its cells and the spawned list without a Step().
        engine::BuildScope scope;
        auto& made = Make("Grid").AddComponent<AreaGrid>();
        made.areaOrigin = CellTemplate();
        made.width = 100.0f;
        made.height = 50.0f;
        made.columns = 10;
        made.rows = 5;
        // "Virus" has to stay at index 0, because tests change its amount through areaTags[0]. The
        // "Rock" tag has no spawner at all, which works here because it is disabled.
        made.areaTags = {Tag("Virus", 0, &MakeSpawner("Virus", PresenceTemplate("Virus"))),
                         Tag("Rock", 0, nullptr, false)};
        set(made);
        return made;
    }
    AreaGrid& MakeGrid() {
        return MakeGrid([](AreaGrid&) {});
    }
    // The centre of a cell of the grid made above.
    static Vector2 Centre(int column, int row) {
        // Holds only for the default layout: cell (2, 2) gives (-45 + 20, -20 + 20) = (-25, 0).
        // Tests that change the columns, the size or the pivot must work out their own points.
        return {-45.0f + 10.0f * static_cast<float>(column), -20.0f + 10.0f * static_cast<float>(row)};
    }
    static Vector2Int CellOf(const AreaCell* cell) {
        // A null cell becomes (-1, -1), which matches no real cell, so a comparison fails with
        // readable numbers instead of dereferencing null.
        return cell ? Vector2Int{cell->x, cell->y} : Vector2Int{-1, -1};
    }
    static int At(const AreaGrid& grid, const std::string& key, int x, int y) {
        // A key without a map reads as 0, the same as an empty cell. A test that must tell the two
        // apart asks FillingMapOf() itself.
        const auto* map = grid.FillingMapOf(key);
        return map ? map->At(x, y) : 0;
    }
};

TEST_F(Grid, LaysItsCellsOutAroundThePivotEachReportingEveryTagOfTheTable) {
    AreaGrid& grid = MakeGrid();
    EXPECT_EQ(AreaGrid::currentGrid.Get(), &grid);
    EXPECT_FLOAT_EQ(grid.CellWidth(), 10.0f);
    EXPECT_FLOAT_EQ(grid.CellHeight(), 10.0f);
    // The pivot lies in the middle by default, so the rectangle starts at (-100 / 2, -50 / 2). The
    // first cell's centre is half a cell further in, at (-50 + 5, -25 + 5) = (-45, -20).
    EXPECT_EQ(grid.GridRect(), (engine::Rect{-50.0f, -25.0f, 100.0f, 50.0f}));
    AreaCell* corner = grid.Cell(0, 0);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->transform().localPosition(), (engine::Vector3{-45.0f, -20.0f, 0.0f}));
    EXPECT_EQ(corner->transform().localScale(), (engine::Vector3{10.0f, 10.0f, 1.0f}));
    EXPECT_EQ(CellOf(grid.Cell(9, 4)), (Vector2Int{9, 4}));
    EXPECT_EQ(grid.Cell(9, 4)->transform().position(), (engine::Vector3{45.0f, 20.0f, 0.0f}));
    ASSERT_EQ(corner->presenceReport.size(), 2u) << "a disabled tag is reported too";
    EXPECT_EQ(corner->presenceReport[1].Key(), "Rock");
    // Cell (3, 1) covers x from -20 to -10 and y from -15 to -5. Each random point must map back
    // to it, which ties GetRandomPosition() to GetCellOnPos().
    for (int i = 0; i < 50; ++i) {
        const Vector2 p = grid.Cell(3, 1)->GetRandomPosition();
        EXPECT_EQ(CellOf(grid.GetCellOnPos(p)), (Vector2Int{3, 1})) << p.x << ", " << p.y;
    }
}

TEST_F(Grid, ARectangleLaidOffCentreCoversItsCells) {
    // The rectangle starts at minus the pivot times the size: (-0 * 100, -1 * 50) = (0, -50). The
    // two points checked below would give the opposite answers for a centred rectangle.
    AreaGrid& grid = MakeGrid([](AreaGrid& g) { g.pivot = {0.0f, 1.0f}; });
    EXPECT_EQ(grid.GridRect(), (engine::Rect{0.0f, -50.0f, 100.0f, 50.0f}));
    EXPECT_EQ(grid.Cell(0, 0)->transform().position(), (engine::Vector3{5.0f, -45.0f, 0.0f}));
    EXPECT_TRUE(grid.IsInsideGridRect({95.0f, -5.0f}, 0.0f));
    EXPECT_FALSE(grid.IsInsideGridRect({-5.0f, -5.0f}, 0.0f));
}

TEST_F(Grid, OnePresenceFillsItsCellTwiceAndEachNeighbourOnceAndNoReplacementLandsBesideIt) {
    AreaGrid& grid = MakeGrid();
    AreaPresence& presence = MakePresence("Virus", Centre(2, 2));
    // A presence registers on its first frame, so the map holds nothing of it before this step.
    Step();
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 5; ++y) {
            const bool beside = std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1;
            // The default weight counts double in the presence's own cell and once in each of the
            // eight cells around it, diagonals included.
            const int expected = (x == 2 && y == 2) ? 2 : (beside ? 1 : 0);
            EXPECT_EQ(At(grid, "Virus", x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(grid.Cell(2, 2)->Report("Virus"), 1);
    // The 3 x 3 block around (2, 2) is filled, which leaves 50 - 9 = 41 cells sharing the lowest
    // filling of 0.
    EXPECT_EQ(grid.MostFreeCoordinates("Virus").size(), 41u);
    for (int i = 0; i < 100; ++i) {
        const Vector2Int at = *grid.GetRandomMostFreeCoordinates("Virus");
        EXPECT_FALSE(std::abs(at.x - 2) <= 1 && std::abs(at.y - 2) <= 1) << at.x << ", " << at.y;
    }

    // The replacement is requested by the destruction but placed only after the spawner's queue
    // delay, hence the 0.6 s before the spawned list is read.
    engine::Destroy(presence.self.Get());
    StepSeconds(0.6f);
    ASSERT_EQ(spawned.size(), 1u);
    const engine::Vector3 at = spawned[0]->transform().position();
    const Vector2Int landed = CellOf(grid.GetCellOnPos({at.x, at.y}));
    EXPECT_FALSE(std::abs(landed.x - 2) <= 1 && std::abs(landed.y - 2) <= 1)
        << "the replacement's place is chosen while the destroyed one still counts: " << landed.x << ", "
        << landed.y;
    // Zero is exact here although a replacement is now in the grid: it stands at least two cells
    // away, and a presence reaches only its direct neighbours.
    EXPECT_EQ(At(grid, "Virus", 2, 2), 0) << "the destroyed one's weight left the map";
}

TEST_F(Grid, APresenceInACornerFillsOnlyTheCornerAndItsThreeNeighbours) {
    AreaGrid& grid = MakeGrid();
    // The weight is set before the first Step(), so the presence registers with 3: twice that in
    // its own cell, 6, and 3 in each neighbour. The sum 6 + 3 * 3 = 15 would show any weight that
    // wrapped round to another edge.
    MakePresence("Virus", Centre(9, 0)).weight = 3;
    Step();
    int total = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 5; ++y) total += At(grid, "Virus", x, y);
    }
    EXPECT_EQ(At(grid, "Virus", 9, 0), 6);
    EXPECT_EQ(At(grid, "Virus", 8, 0), 3);
    EXPECT_EQ(At(grid, "Virus", 8, 1), 3);
    EXPECT_EQ(At(grid, "Virus", 9, 1), 3);
    EXPECT_EQ(total, 15);
}

// An amount spread over one row of super-areas of one cell each: the count in each, sorted.
std::vector<int> SpreadOver(const std::vector<engine::GameObject*>& spawned, const AreaGrid& grid) {
    // With one row of one-cell super-areas the column alone names the super-area. The cell is
    // dereferenced unchecked, so the grid must have been laid out.
    std::vector<int> counts(static_cast<size_t>(grid.columns), 0);
    for (engine::GameObject* object : spawned) {
        const engine::Vector3 at = object->transform().position();
        ++counts[static_cast<size_t>(grid.GetCellOnPos({at.x, at.y})->x)];
    }
    // Sorting drops the information which super-area received the remainder, since that is random.
    std::sort(counts.begin(), counts.end());
    return counts;
}

TEST_F(Grid, TenOverThreeSuperAreasGivesFourThreeAndThreeInAnyOrder) {
    std::vector<int> fourths;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        // Each round gets its own seed, so the place of the extra object can differ between rounds
        // while every run of the test repeats the same six results.
        engine::Random::InitState(seed);
        spawned.clear();
        AreaGrid& grid = MakeGrid([](AreaGrid& g) {
            // 6 x 2 cells in blocks of 2 x 2 make three super-areas side by side. Ten objects give
            // each of them 10 / 3 = 3, and the one left over goes to one of the three.
            g.columns = 6;
            g.rows = 2;
            g.columnsInSuperArea = 2;
            g.rowsInSuperArea = 2;
            g.areaTags[0].amount = 10;
        });
        // Super-areas of 2 x 2 cells: count by super-area.
        std::vector<int> counts(3, 0);
        for (engine::GameObject* object : spawned) {
            const engine::Vector3 at = object->transform().position();
            // Halving the column gives the super-area: columns 0 and 1 fall in 0, columns 2 and 3
            // in 1, columns 4 and 5 in 2.
            ++counts[static_cast<size_t>(grid.GetCellOnPos({at.x, at.y})->x / 2)];
        }
        // The index of the 4 must be taken before the sort moves it to the end. If no count is 4,
        // the search yields 3 and the comparison below fails as well.
        fourths.push_back(static_cast<int>(std::find(counts.begin(), counts.end(), 4) - counts.begin()));
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts, (std::vector<int>{3, 3, 4})) << "seed " << seed;
        // The old grid has to be gone before the next round makes another one, and the Step()
        // carries the destruction out.
        engine::Destroy(&grid.gameObject());
        Step();
    }
    std::sort(fourths.begin(), fourths.end());
    // After sorting, the first and last entries differ exactly when at least two seeds put the
    // extra object in different super-areas.
    EXPECT_NE(fourths.front(), fourths.back()) << "the extra one lands in a random super-area";
}

TEST_F(Grid, TwoOverThreeSuperAreasLeavesOneEmptyAndASuperAreaLargerThanTheGridSpawnsNothing) {
    AreaGrid& grid = MakeGrid([](AreaGrid& g) {
        g.columns = 3;
        g.rows = 1;
        g.areaTags[0].amount = 2;
    });
    // Two objects over three super-areas give a share of 0 and a remainder of 2. The remainder
    // goes to different super-areas, so no count reaches 2.
    EXPECT_EQ(SpreadOver(spawned, grid), (std::vector<int>{0, 1, 1}));

    spawned.clear();
    MakeGrid([](AreaGrid& g) {
        // No block of 11 columns fits into 10, so there is no super-area to receive the five
        // objects.
        g.columnsInSuperArea = 11;
        g.areaTags[0].amount = 5;
    });
    EXPECT_TRUE(spawned.empty());
}

// A point and the cell it maps to on a grid of 10 x 5 cells of 10 x 10 around the origin.
struct PointCase {
    const char* name;
    Vector2 point;
    Vector2Int cell;
};

// Joins the grid fixture to a parameter, so each row of the table runs as a test with a grid of
// its own.
class GridPoints : public Grid, public ::testing::WithParamInterface<PointCase> {};

TEST_P(GridPoints, APointMapsToTheCellUnderItOrTheNearestBorderCell) {
    AreaGrid& grid = MakeGrid();
    EXPECT_EQ(CellOf(grid.GetCellOnPos(GetParam().point)), GetParam().cell);
}

// Used both as a point to look up and as a grid width. It compares false with everything, so an
// ordinary range check written the wrong way round would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The middle case is (25 + 50) / 10 = 7.5, column 7, and (0 + 25) / 10 = 2.5, row 2. The upper
// right corner gives 10 and 5, one past the last indices, and is held to (9, 4).
INSTANTIATE_TEST_SUITE_P(Cases, GridPoints,
                         ::testing::Values(PointCase{"TheMiddleOfACell", {25.0f, 0.0f}, {7, 2}},
                                           PointCase{"TheLowerLeftCorner", {-50.0f, -25.0f}, {0, 0}},
                                           PointCase{"TheUpperRightCorner", {50.0f, 25.0f}, {9, 4}},
                                           PointCase{"FarRight", {1000.0f, 0.0f}, {9, 2}},
                                           PointCase{"FarBelowLeft", {-1000.0f, -1000.0f}, {0, 0}},
                                           PointCase{"Infinity", {kInfinity, -kInfinity}, {9, 0}},
                                           PointCase{"NotANumber", {kNaN, kNaN}, {0, 0}}),
                         [](const ::testing::TestParamInfo<PointCase>& row) {
                             // GoogleTest builds the test's name from this text, so a row's name
                             // must be unique in its table and contain no spaces or punctuation.
                             return std::string(row.param.name);
                         });

TEST_F(Grid, APresence29UnitsOutKeepsItsBorderCellAnd31UnitsOutIsTerminatedAtTheNextSweep) {
    AreaGrid& grid = MakeGrid();
    // The grid's right edge is at 50 and a presence is tolerated up to 30 units beyond it. At 79
    // it is kept and counted in border cell (9, 2); at 81 it is terminated.
    AreaPresence& near = MakePresence("Virus", {50.0f + 29.0f, 0.0f});
    AreaPresence& far = MakePresence("Virus", {50.0f + 31.0f, 0.0f});
    // Without this, terminating either presence would bring a replacement into the grid and upset
    // the counts below.
    near.replaceAfterDestruction = false;
    far.replaceAfterDestruction = false;
    // Taken while the object still exists: the step destroys it, after which only this Ref can be
    // asked about it.
    engine::Ref<engine::GameObject> farObject = &far.transform().parent()->gameObject();
    Step();
    EXPECT_FALSE(farObject) << "the first sweep runs at once";
    ASSERT_EQ(grid.CellPresences().size(), 1u);
    EXPECT_EQ(CellOf(grid.CellPresences()[0].Cell()), (Vector2Int{9, 2}));

    engine::Ref<engine::GameObject> nearObject = near.self;
    // The top edge is at 25, so this is 31 units out, but nothing happens until a sweep looks.
    // Sweeps come 3 s apart: 2.9 s is too early and 2.9 + 0.2 = 3.1 s is past the next one.
    nearObject->transform().SetPosition({0.0f, 25.0f + 31.0f, 0.0f});
    StepSeconds(2.9f);
    EXPECT_TRUE(nearObject) << "no sweep before 3 s";
    StepSeconds(0.2f);
    EXPECT_FALSE(nearObject);
    EXPECT_TRUE(grid.CellPresences().empty());
    EXPECT_EQ(testsupport::GridBreak(grid), std::nullopt);
}

TEST_F(Grid, OfTwoPresencesFoundOutsideInOneSweepTheLaterIsTerminatedFirst) {
    AreaGrid& grid = MakeGrid();
    AreaSpawner& spawner = MakePooledSpawner("Food", PooledPresenceTemplate("Food"), 2);
    // No tag of the grid names this spawner, so the test initialises it before spawning from it.
    spawner.Init();
    spawner.Spawn(0, {0.0f, 0.0f, 0.0f});
    spawner.Spawn(0, {10.0f, 0.0f, 0.0f});
    Step();
    ASSERT_EQ(grid.CellPresences().size(), 2u);
    engine::GameObject* earlier = grid.CellPresences()[0].presence->self.Get();
    engine::GameObject* later = grid.CellPresences()[1].presence->self.Get();
    earlier->transform().SetPosition({0.0f, 200.0f, 0.0f});
    later->transform().SetPosition({0.0f, -200.0f, 0.0f});
    // Sweeping directly puts both presences in the same pass, with no wait for the 3 s interval.
    grid.CheckCellPresences();
    // Both pooled objects were out, so the free list holds just the two returned by this sweep,
    // and its order shows which came back first.
    const auto& free = spawner.pool->FreeObjects();
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(&free[0]->gameObject(), later);
    EXPECT_EQ(&free[1]->gameObject(), earlier);
}

TEST_F(Grid, TheDebugTintOfACellIsOpaqueFromAFillingOfTen) {
    AreaGrid& grid = MakeGrid([](AreaGrid& g) { g.debugKey = "Virus"; });
    MakePresence("Virus", Centre(4, 2)).weight = 2;
    Step();
    // The alpha is the filling divided by 10. Weight 2 fills its own cell with 4, giving 0.4, and
    // the neighbour with 2, giving 0.2.
    EXPECT_FLOAT_EQ(grid.Cell(4, 2)->status->color().a, 0.4f);
    EXPECT_FLOAT_EQ(grid.Cell(5, 2)->status->color().a, 0.2f);
    // A second presence in the same cell adds 2 * 3 to the 4 already there, which reaches 10. The
    // third brings 12, and the alpha must stay at 1.
    MakePresence("Virus", Centre(4, 2)).weight = 3;
    Step();
    EXPECT_FLOAT_EQ(grid.Cell(4, 2)->status->color().a, 1.0f);
    MakePresence("Virus", Centre(4, 2)).weight = 1;
    MakePresence("Spore", Centre(0, 0));
    Step();
    EXPECT_FLOAT_EQ(grid.Cell(4, 2)->status->color().a, 1.0f);
    EXPECT_FLOAT_EQ(grid.Cell(0, 0)->status->color().a, 0.0f) << "the map of another key shows nowhere";
}

TEST_F(Grid, AKeyThatWasNotSpawnedAtTheStartGetsItsMapOnFirstUse) {
    AreaGrid& grid = MakeGrid();
    ASSERT_EQ(grid.FillingMapOf("Player"), nullptr);
    AreaPresence& player = MakePresence("Player", Centre(1, 1));
    Step();
    EXPECT_EQ(At(grid, "Player", 1, 1), 2);
    EXPECT_EQ(grid.Cell(1, 1)->Report("Player"), 1);
    // A key without a map counts as empty everywhere, so all 10 * 5 cells are equally free.
    EXPECT_EQ(grid.MostFreeCoordinates("Nothing").size(), 50u);
    engine::Destroy(player.self.Get());
    Step();
    EXPECT_EQ(At(grid, "Player", 1, 1), 0);
    EXPECT_EQ(testsupport::GridBreak(grid), std::nullopt);
}

// A layout that cannot be divided into cells.
struct LayoutCase {
    // Each row of the table breaks one value and leaves the others usable, so a failing row points
    // at the check concerned.
    const char* name;
    int columns;
    int rows;
    int columnsInSuperArea;
    int rowsInSuperArea;
    float width;
};

class RefusedLayouts : public Grid, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RefusedLayouts, AreRefusedAtStartUpWithALogLineAndTheGridSpawnsNothing) {
    const LayoutCase& c = GetParam();
    AreaGrid& grid = MakeGrid([&](AreaGrid& g) {
        g.columns = c.columns;
        g.rows = c.rows;
        g.columnsInSuperArea = c.columnsInSuperArea;
        g.rowsInSuperArea = c.rowsInSuperArea;
        g.width = c.width;
        // A usable layout would spawn five objects here, which gives the empty spawned list below
        // its meaning.
        g.areaTags[0].amount = 5;
    });
    EXPECT_TRUE(log().Contains("cannot be laid out")) << log().Joined();
    EXPECT_FALSE(grid.HasCells());
    grid.SpawnRandom("Virus");
    MakePresence("Virus", {0.0f, 0.0f});
    // Long enough for the spawner's queue to deliver anything requested and for the 3 s sweep
    // interval to pass with no cells to sweep.
    StepSeconds(3.5f);
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(grid.GetCellOnPos({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(grid.Registered().size(), 1u) << "a presence still registers";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedLayouts,
                         ::testing::Values(LayoutCase{"NoColumns", 0, 5, 1, 1, 100.0f},
                                           LayoutCase{"NoRows", 10, 0, 1, 1, 100.0f},
                                           LayoutCase{"NegativeColumns", -2, 5, 1, 1, 100.0f},
                                           LayoutCase{"SuperAreasWithoutColumns", 10, 5, 0, 1, 100.0f},
                                           LayoutCase{"SuperAreasWithoutRows", 10, 5, 1, 0, 100.0f},
                                           LayoutCase{"NoWidth", 10, 5, 1, 1, 0.0f},
                                           LayoutCase{"AWidthThatIsNotANumber", 10, 5, 1, 1, kNaN}),
                         [](const ::testing::TestParamInfo<LayoutCase>& row) {
                             return std::string(row.param.name);
                         });

// Registering, moving, unregistering, pushing, pulling and sweeping at random: the maps and
// reports always equal what the recorded cells add up to, and no pool lists an object twice.
TEST_F(Grid, MapsAndReportsAlwaysAddUpToTheRecordedCellsWhateverHappens) {
    engine::Random::InitState(testsupport::kSeed);
    // The spawner is made inside set(), before the grid wakes, and is needed afterwards to spawn
    // and to check its pool.
    AreaSpawner* pooledFood = nullptr;
    AreaGrid& grid = MakeGrid([&](AreaGrid& g) {
        g.debugKey = "Food";
        pooledFood = &MakePooledSpawner("Food", PooledPresenceTemplate("Food"), 12);
        g.areaTags.push_back(Tag("Food", 4, pooledFood));
    });
    AreaSpawner& food = *pooledFood;
    std::vector<engine::Ref<AreaPresence>> plain;
    auto somewhere = [] {
        // Mostly inside, now and then beyond the rectangle and its margin.
        return Vector2{engine::Random::Range(-90.0f, 90.0f), engine::Random::Range(-65.0f, 65.0f)};
    };
    // A plain presence's object still in the world.
    auto pick = [&plain]() -> engine::GameObject* {
        // Refs alone are not enough: an object marked for destruction still exists until a frame
        // has passed, and must not be picked again.
        std::erase_if(plain, [](const engine::Ref<AreaPresence>& p) {
            return !p || p->transform().parent()->gameObject().IsDestroying();
        });
        if (plain.empty()) return nullptr;
        // The integer Range() leaves out its upper bound, so the list's size can be passed without
        // indexing past the end.
        AreaPresence& picked =
            *plain[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(plain.size())))];
        return &picked.transform().parent()->gameObject();
    };
    for (int step = 0; step < 1500; ++step) {
        // Yields 0 to 6, so only 6 reaches the default branch. Frames are therefore rare, and
        // several operations pile up between two of them.
        switch (engine::Random::Range(0, 7)) {
            case 0: {
                AreaPresence& made =
                    MakePresence(engine::Random::value() < 0.5f ? "Virus" : "Spore", somewhere());
                made.weight = engine::Random::Range(1, 4);
                made.destroyOnly = engine::Random::value() < 0.5f;
                plain.emplace_back(&made);
                break;
            }
            case 1:
                if (engine::GameObject* moved = pick()) {
                    const Vector2 to = somewhere();
                    // Moves the object without telling the grid, which may go on using the cell it
                    // recorded. The check below compares with recorded cells, not with positions.
                    moved->transform().SetPosition({to.x, to.y, 0.0f});
                }
                break;
            case 2:
                if (engine::GameObject* gone = pick()) {
                    if (engine::Random::value() < 0.5f)
                        gone->GetComponentInChildren<AreaPresence>(true)->UnRegister();
                    else
                        engine::Destroy(gone);
                }
                break;
            case 3:
                for (AreaPresence* pooled : engine::FindObjectsOfType<AreaPresence>()) {
                    if (pooled->selfPoolObject && pooled->IsRegistered()) {
                        pooled->selfPoolObject->Push();
                        // Leaves the loop, not the switch: one push per step, and the search stops
                        // once the push has changed what is registered.
                        break;
                    }
                }
                break;
            case 4: {
                const Vector2 to = somewhere();
                food.Spawn(0, {to.x, to.y, 0.0f});
                break;
            }
            case 5:
                grid.CheckCellPresences();
                break;
            default:
                Step();
                break;
        }
        // Checked after every operation, not just after frames, and asserted, so the run stops at
        // the first step that breaks the sums.
        const auto broken = testsupport::GridBreak(grid);
        ASSERT_EQ(broken, std::nullopt) << "after step " << step;
        ASSERT_EQ(testsupport::PoolBreak(*food.pool), std::nullopt) << "after step " << step;
    }
    // Without this the run could pass with a grid that had emptied itself, where the sums hold
    // trivially.
    EXPECT_GT(grid.CellPresences().size(), 5u) << "the run kept presences in the grid";
}

}  // namespace
