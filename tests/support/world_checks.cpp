/*
 * Recomputes what a pool and an area grid should hold and compares it with what they actually
 * hold. PoolBreak and GridBreak only read the object they are given, and return nullopt when the
 * bookkeeping agrees or a message for the first mismatch they meet. They keep no state between
 * calls, so a test can repeat them after each change.
 */
#include "tests/support/world_checks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "world/area_cell.h"
#include "world/area_grid.h"
#include "world/pool.h"

namespace testsupport {

using Zorv::Mechanics::Pools::PoolObject;
using Zorv::World::Areas::Grid::AreaCell;
using Zorv::World::Areas::Grid::AreaCellPresence;
using Zorv::World::Areas::Grid::AreaGrid;
using Zorv::World::Areas::Grid::CellValues;

std::optional<std::string> PoolBreak(const Zorv::Mechanics::Pools::Pool& pool) {
    const auto& free = pool.FreeObjects();
    int waiting = 0;
    for (const auto& entry : free) {
        const PoolObject* object = entry.Get();
        // Null entries and objects being destroyed are not counted; the second loop skips dying
        // objects too, so an object on its way out leaves both sums.
        if (!object || object->gameObject().IsDestroying()) continue;
        ++waiting;
        if (std::count(free.begin(), free.end(), entry) > 1)
            return engine::Format("{0} is listed twice among the free objects", object->gameObject().name);
    }
    int handedOut = 0;
    for (const PoolObject* object : engine::FindObjectsOfType<PoolObject>(true)) {
        if (object->Pool() == &pool && object->Mode() == Zorv::Mechanics::Pools::PoolObjectMode::Alive &&
            !object->gameObject().IsDestroying())
            ++handedOut;
    }
    // With a quantity of 5, 3 waiting and 2 handed out pass. An object that is neither listed as
    // free nor Alive makes the sum 4 and is reported.
    if (waiting + handedOut != pool.quantity)
        return engine::Format("{0} free and {1} handed out make {2}, not {3}", waiting, handedOut,
                              waiting + handedOut, pool.quantity);
    return std::nullopt;
}

std::optional<std::string> GridBreak(const AreaGrid& grid) {
    // What each key's map and each cell's report should hold, from the recorded cells alone.
    std::map<std::string, CellValues> maps;
    std::map<std::string, CellValues> reports;
    const int columns = grid.columns;
    const int rows = grid.rows;
    for (const auto& map : grid.FillingMaps()) {
        maps.emplace(map.Key(), CellValues(columns, rows));
        reports.emplace(map.Key(), CellValues(columns, rows));
    }
    for (const AreaCellPresence& entry : grid.CellPresences()) {
        const AreaCell* cell = entry.Cell();
        if (!cell) continue;
        const std::string& key = entry.CountedKey();
        // try_emplace returns the table already there or adds a zero one, so a key that a presence
        // recorded is checked even when the grid has no map for it.
        CellValues& map = maps.try_emplace(key, columns, rows).first->second;
        reports.try_emplace(key, columns, rows).first->second.At(cell->x, cell->y) += entry.CountedWeight();
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (!map.Contains(cell->x + dx, cell->y + dy)) continue;
                // A presence of weight 3 adds 6 to its own cell and 3 to each neighbour inside the
                // grid, while the report above gets a plain 3.
                map.At(cell->x + dx, cell->y + dy) += (dx == 0 && dy == 0 ? 2 : 1) * entry.CountedWeight();
            }
        }
    }
    for (const auto& [key, expected] : maps) {
        const CellValues* held = grid.FillingMapOf(key);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                // A missing map reads as zeros, so it is a mismatch only where the presences add
                // up to something else.
                const int kept = held ? held->At(c, r) : 0;
                if (kept != expected.At(c, r))
                    return engine::Format("the {0} map holds {1} at ({2}, {3}), the presences make {4}", key,
                                          kept, c, r, expected.At(c, r));
                const AreaCell* cell = grid.Cell(c, r);
                const int reported = cell ? cell->Report(key) : 0;
                if (reported != reports.at(key).At(c, r))
                    return engine::Format("cell ({0}, {1}) reports {2} of {3}, the presences make {4}", c, r,
                                          reported, key, reports.at(key).At(c, r));
            }
        }
    }
    return std::nullopt;
}

}  // namespace testsupport
