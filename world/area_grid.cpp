/*
 * Divides a rectangle into cells and keeps, for each key, a map of crowding that steers where new
 * objects go. A registered presence gets an entry; the entry moves its weight through the cells,
 * and each cell calls back Fill or UnFill, which write the map. CalculateSpawnPosition reads the
 * same map to find the emptiest places. Initialize has to run before anything is spawned or
 * located, since the cell sizes and the rectangle are set there. The repeating sweep keeps entries
 * in step with positions that change between registrations.
 */
#include "world/area_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "world/area_cell.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"

namespace Zorv::World::Areas::Grid {

namespace {
constexpr float kEdgeInset = 0.1f;  // keeps a clamped position off the rectangle's far edges
}  // namespace

engine::Ref<AreaGrid> AreaGrid::currentGrid;

// The value count is computed from the clamped members, so columns and rows must stay declared
// before values. A negative count gives an empty map in which Contains is false everywhere.
CellValues::CellValues(int columns_, int rows_)
    : columns(std::max(columns_, 0)),
      rows(std::max(rows_, 0)),
      values(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0) {}

const engine::MethodTable* AreaGrid::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AreaGrid>(
        {
            {"CheckCellPresences", &AreaGrid::CheckCellPresences},
        },
        AreaWorld::Methods());
    return &table;
}

void AreaGrid::Awake() {
    AreaWorld::Awake();
    currentGrid = this;
}

void AreaGrid::Start() {
    // The name must match the entry in the table that Methods returns.
    InvokeRepeating("CheckCellPresences", 0.0f, kSweepPeriod);
}

bool AreaGrid::RefuseLayout() const {
    const bool counts = columns > 0 && rows > 0 && columnsInSuperArea > 0 && rowsInSuperArea > 0;
    // Both sizes must be finite and positive because they are later divided into cell sizes, and
    // positions are divided by those; NaN and infinity are refused here as well.
    const bool sizes = std::isfinite(width) && std::isfinite(height) && width > 0.0f && height > 0.0f;
    if (counts && sizes) return false;
    engine::Log::ErrorFormat(
        "The grid {0} cannot be laid out ({1} x {2} cells over {3} x {4}, super-areas of {5} x {6}); it "
        "spawns nothing",
        gameObject().name, columns, rows, width, height, columnsInSuperArea, rowsInSuperArea);
    return true;
}

void AreaGrid::Initialize() {
    // Cleared before the layout check, so a refused layout leaves no cells and HasCells turns
    // false.
    grid.clear();
    fillingMap.clear();
    if (RefuseLayout()) return;
    cellWidth = width / static_cast<float>(columns);
    cellHeight = height / static_cast<float>(rows);
    // The rectangle the cells cover, in the grid's frame.
    const engine::Vector2 absolute = AbsolutePivot();
    // With a width of 100 and a pivot of 0.5 the rectangle runs from -50 to 50.
    gridRect = engine::Rect(-absolute.x, -absolute.y, width, height);
    BuildCells();
}

void AreaGrid::BuildCells() {
    const engine::Vector2 absolute = AbsolutePivot();
    grid.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    // Columns outside and rows inside give the order that Cell relies on when it computes x * rows
    // + y; swapping the loops would make lookups return the wrong cell.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            engine::GameObject& made = engine::Instantiate(areaOrigin, &transform());
            // The half cell moves the position from the cell's corner to its centre: with a width
            // of 100, 10 columns and a pivot of 0.5, column 0 is centred at -45.
            made.transform().SetLocalPosition(
                {-absolute.x + cellWidth * static_cast<float>(c) + cellWidth / 2.0f,
                 cellHeight * static_cast<float>(r) - absolute.y + cellHeight / 2.0f, 0.0f});
            made.transform().SetLocalScale({cellWidth, cellHeight, 1.0f});
            AreaCell* cell = made.GetComponent<AreaCell>();
            if (!cell) cell = &made.AddComponent<AreaCell>();
            cell->x = c;
            cell->y = r;
            cell->grid = this;
            cell->presenceReport.clear();
            for (const AreaTag& tag : areaTags) cell->presenceReport.emplace_back(tag.key, 0);
            grid.emplace_back(cell);
        }
    }
}

AreaCell* AreaGrid::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= columns || y >= rows || grid.empty()) return nullptr;
    return grid[static_cast<size_t>(x) * static_cast<size_t>(rows) + static_cast<size_t>(y)].Get();
}

const CellValues* AreaGrid::FillingMapOf(const std::string& key) const {
    for (const FillingMap& map : fillingMap) {
        if (map.Key() == key) return &map.Value();
    }
    return nullptr;
}

// The reference lasts only until another key's map is added, which may move the stored maps.
CellValues& AreaGrid::MapFor(const std::string& key) {
    for (FillingMap& map : fillingMap) {
        if (map.Key() == key) return map.Value();
    }
    // A key that was not spawned at the start gets its map on first use.
    return fillingMap.emplace_back(key, CellValues(HasCells() ? columns : 0, HasCells() ? rows : 0)).Value();
}

void AreaGrid::SpawnOnStart(AreaTag& tag) {
    MapFor(tag.key);
    if (!HasCells()) return;
    // Whole super-areas only: 10 columns in groups of 3 make 3 super-columns, and column 9 gets
    // none of the start amount.
    const int superColumns = columns / columnsInSuperArea;
    const int superRows = rows / rowsInSuperArea;
    const int count = superColumns * superRows;
    if (count == 0) return;
    // An amount of 10 over 4 super-areas gives 2 each with 2 left over, so the first two areas
    // drawn get 3.
    const int per = tag.amount / count;
    int extra = tag.amount - count * per;

    std::vector<engine::Vector2Int> superAreas;
    superAreas.reserve(static_cast<size_t>(count));
    for (int sc = 0; sc < superColumns; ++sc) {
        for (int sr = 0; sr < superRows; ++sr) superAreas.push_back({sc, sr});
    }
    for (int i = 0; i < count; ++i) {
        // Each area is drawn once and removed, so the leftover objects fall on random areas
        // instead of always on the first columns.
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(superAreas.size())));
        const engine::Vector2Int area = superAreas[pick];
        superAreas.erase(superAreas.begin() + static_cast<std::ptrdiff_t>(pick));
        const int objects = per + (extra > 0 ? 1 : 0);
        --extra;
        for (int n = 0; n < objects; ++n) {
            const int x0 = area.x * columnsInSuperArea;
            const int y0 = area.y * rowsInSuperArea;
            AreaCell* cell = Cell(engine::Random::Range(x0, x0 + columnsInSuperArea),
                                  engine::Random::Range(y0, y0 + rowsInSuperArea));
            if (cell) Spawn(tag, *cell);
        }
    }
}

void AreaGrid::Spawn(const AreaTag& tag, AreaCell& cell) {
    AreaSpawner* spawner = tag.spawner.Get();
    if (!spawner) return;
    const engine::Vector2 at = cell.GetRandomPosition();
    spawner->SpawnRandom({at.x, at.y, 0.0f});
}

void AreaGrid::Fill(const std::string& key, int x, int y, int weight) {
    AddAround(key, x, y, weight);
}

void AreaGrid::UnFill(const std::string& key, int x, int y, int weight) {
    AddAround(key, x, y, -weight);
}

// A weight of 3 in corner cell (0, 0) adds 6 there and 3 to each of its three neighbours; the five
// positions outside the map are skipped. A negative weight reverses exactly the same pattern,
// which keeps Fill and UnFill balanced.
void AreaGrid::AddAround(const std::string& key, int x, int y, int weight) {
    CellValues& map = MapFor(key);
    const bool shown = key == debugKey;
    auto add = [&](int cx, int cy, int amount) {
        if (!map.Contains(cx, cy)) return;
        int& value = map.At(cx, cy);
        value += amount;
        if (shown) {
            if (AreaCell* cell = Cell(cx, cy)) cell->ShowFilling(value);
        }
    };
    add(x, y, 2 * weight);
    add(x - 1, y, weight);
    add(x + 1, y, weight);
    add(x, y + 1, weight);
    add(x, y - 1, weight);
    add(x - 1, y - 1, weight);
    add(x + 1, y - 1, weight);
    add(x - 1, y + 1, weight);
    add(x + 1, y + 1, weight);
}

std::vector<engine::Vector2Int> AreaGrid::MostFreeCoordinates(const std::string& key) {
    const CellValues& map = MapFor(key);
    int lowest = std::numeric_limits<int>::max();
    std::vector<engine::Vector2Int> found;
    for (int c = 0; c < map.Columns(); ++c) {
        for (int r = 0; r < map.Rows(); ++r) {
            const int value = map.At(c, r);
            // A strictly lower value restarts the list and then passes the equality test below, so
            // the list ends up holding every cell tied for the minimum. A map without cells gives
            // an empty list.
            if (value < lowest) {
                found.clear();
                lowest = value;
            }
            if (value == lowest) found.push_back({c, r});
        }
    }
    return found;
}

std::optional<engine::Vector2Int> AreaGrid::GetRandomMostFreeCoordinates(const std::string& key) {
    const std::vector<engine::Vector2Int> free = MostFreeCoordinates(key);
    if (free.empty()) return std::nullopt;
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

AreaCell* AreaGrid::GetRandomMostFreeAreaCell(const std::string& key) {
    const std::optional<engine::Vector2Int> at = GetRandomMostFreeCoordinates(key);
    return at ? Cell(at->x, at->y) : nullptr;
}

std::optional<engine::Vector2> AreaGrid::CalculateSpawnPosition(const std::string& key) {
    const AreaCell* cell = GetRandomMostFreeAreaCell(key);
    if (!cell) return std::nullopt;
    return cell->GetRandomPosition();
}

bool AreaGrid::IsInsideGridRect(engine::Vector2 position, float maxOffset) const {
    // Widening is done by shifting the position: with a right edge at 50 and an offset of 30, an x
    // of 80 is still inside.
    return gridRect.xMin() <= position.x + maxOffset && gridRect.xMax() >= position.x - maxOffset &&
           gridRect.yMin() <= position.y + maxOffset && gridRect.yMax() >= position.y - maxOffset;
}

AreaCell* AreaGrid::GetCellOnPos(engine::Vector2 position) const {
    if (!HasCells()) return nullptr;
    const engine::Vector2 absolute = AbsolutePivot();
    // Clamped by hand: the far edge sits below 0 on a rectangle narrower than the inset, and
    // a position that is not a number lands on the near edge.
    const float cx = std::max(0.0f, std::min(position.x + absolute.x, width - kEdgeInset));
    const float cy = std::max(0.0f, std::min(position.y + absolute.y, height - kEdgeInset));
    // With a width of 100, 10 columns and a pivot of 0.5, an x of 50 is clamped to 99.9 and falls
    // in column 9; unclamped it would give column 10, for which Cell returns null.
    return Cell(static_cast<int>(cx / cellWidth), static_cast<int>(cy / cellHeight));
}

void AreaGrid::RegisterPresence(AreaPresence& presence) {
    AreaWorld::RegisterPresence(presence);
    DetermineCell(cellPresences.emplace_back(presence));
}

void AreaGrid::UnRegisterPresence(AreaPresence& presence) {
    AreaWorld::UnRegisterPresence(presence);
    auto found =
        std::find_if(cellPresences.begin(), cellPresences.end(),
                     [&presence](const AreaCellPresence& entry) { return entry.presence == &presence; });
    if (found == cellPresences.end()) return;
    // The weight has to leave the maps before the entry goes, as the entry alone knows the key and
    // amount that were counted.
    found->SetCell(nullptr);
    cellPresences.erase(found);
}

void AreaGrid::DetermineCell(AreaCellPresence& entry) {
    const AreaPresence* presence = entry.presence.Get();
    if (!presence) return;
    AreaCell* cell = GetCellOnPos(presence->Position());
    // While the cell stays the same nothing is recounted, so a changed key or weight takes effect
    // at the next change of cell.
    if (cell != entry.Cell()) entry.SetCell(cell);
}

void AreaGrid::CheckCellPresences() {
    // Must come first: the loop below uses each entry's presence without a null check.
    DropDeadEntries();
    std::vector<engine::Ref<AreaPresence>> outside;
    for (AreaCellPresence& entry : cellPresences) {
        AreaPresence* presence = entry.presence.Get();
        if (IsInsideGridRect(presence->Position(), presence->destroyOffset))
            DetermineCell(entry);
        else
            outside.emplace_back(presence);
    }
    // Termination waits until the loop is over because it can unregister presences and so erase
    // from the list being walked. Each reference is checked again, since ending one presence may
    // destroy another.
    while (!outside.empty()) {
        engine::Ref<AreaPresence> last = outside.back();
        outside.pop_back();
        if (AreaPresence* presence = last.Get()) presence->Terminate();
    }
}

void AreaGrid::DropDeadEntries() {
    std::erase_if(registered, [](const engine::Ref<AreaPresence>& entry) { return !entry; });
    for (AreaCellPresence& entry : cellPresences) {
        // Emptying the cell first returns the counted weight; erasing the entry directly would
        // leave its cells looking crowded for good.
        if (!entry.presence) entry.SetCell(nullptr);
    }
    std::erase_if(cellPresences, [](const AreaCellPresence& entry) { return !entry.presence; });
}

}  // namespace Zorv::World::Areas::Grid
