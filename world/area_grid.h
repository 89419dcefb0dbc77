#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "foundation/shared_records.h"
#include "world/area_cell_presence.h"
#include "world/area_world.h"

namespace Zorv::World::Areas::Grid {

class AreaCell;

// A value per cell, indexed [column, row].
class CellValues {
public:
    CellValues() = default;
    CellValues(int columns, int rows);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    int At(int x, int y) const { return values[Index(x, y)]; }
    int& At(int x, int y) { return values[Index(x, y)]; }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(rows) + static_cast<size_t>(y);
    }

    int columns = 0;
    int rows = 0;
    std::vector<int> values;
};

using FillingMap = EditableKeyValuePair<std::string, CellValues>;

// The open world: a rectangle of columns x rows cells centred on its pivot. It spreads each
// tag's start amount evenly over the rectangle, keeps for every key a filling map of how
// crowded each cell and its surroundings are, puts every replacement into one of the key's
// least-filled cells, and every 3 seconds moves each presence's weight to the cell it is in,
// terminating those that have left the rectangle by more than their margin. The grid object
// is expected at the world origin, unscaled.
class AreaGrid : public AreaWorld {
public:
    static engine::Ref<AreaGrid> currentGrid;
    static constexpr float kSweepPeriod = 3.0f;

    engine::Template areaOrigin;  // one per cell; it should carry an AreaCell
    float width = 0.0f;
    float height = 0.0f;
    int columnsInSuperArea = 1;
    int rowsInSuperArea = 1;
    int columns = 0;
    int rows = 0;
    engine::Vector2 pivot{0.5f, 0.5f};  // the grid's own position inside the rectangle, as fractions
    std::string debugKey = "Player";

    float CellWidth() const { return cellWidth; }
    float CellHeight() const { return cellHeight; }
    const engine::Rect& GridRect() const { return gridRect; }
    engine::Vector2 AbsolutePivot() const { return {pivot.x * width, pivot.y * height}; }
    // False when the layout was refused at start-up: the grid has no cells and spawns nothing.
    bool HasCells() const { return !grid.empty(); }
    AreaCell* Cell(int x, int y) const;
    const std::vector<FillingMap>& FillingMaps() const { return fillingMap; }
    // The key's filling map, or none before the key's first use.
    const CellValues* FillingMapOf(const std::string& key) const;
    const std::vector<AreaCellPresence>& CellPresences() const { return cellPresences; }

    // Adds (or takes away) a presence's weight around cell (x, y) in the key's map: twice the
    // weight in the cell, the weight in each neighbour inside the grid.
    void Fill(const std::string& key, int x, int y, int weight);
    void UnFill(const std::string& key, int x, int y, int weight);
    // The cells whose value in the key's map is the lowest, column by column.
    std::vector<engine::Vector2Int> MostFreeCoordinates(const std::string& key);
    std::optional<engine::Vector2Int> GetRandomMostFreeCoordinates(const std::string& key);
    AreaCell* GetRandomMostFreeAreaCell(const std::string& key);
    // One of the tag's originals at a random point of the cell.
    void Spawn(const AreaTag& tag, AreaCell& cell);
    // Within the rectangle widened by maxOffset on every side.
    bool IsInsideGridRect(engine::Vector2 position, float maxOffset) const;
    // The cell under a position; one outside the rectangle maps to the nearest border cell.
    AreaCell* GetCellOnPos(engine::Vector2 position) const;
    // The sweep: each presence's weight moves to the cell it is in, and those out of bounds
    // are terminated, the last found first.
    void CheckCellPresences();

    void RegisterPresence(AreaPresence& presence) override;
    void UnRegisterPresence(AreaPresence& presence) override;

    void Awake() override;
    void Start() override;
    const engine::MethodTable* Methods() const override;

protected:
    void Initialize() override;
    void SpawnOnStart(AreaTag& tag) override;
    std::optional<engine::Vector2> CalculateSpawnPosition(const std::string& key) override;

    std::vector<AreaCellPresence> cellPresences;  // in registration order

private:
    bool RefuseLayout() const;
    void BuildCells();
    CellValues& MapFor(const std::string& key);
    void AddAround(const std::string& key, int x, int y, int weight);
    void DetermineCell(AreaCellPresence& entry);
    // Entries whose presence died unannounced take their weight out of the maps.
    void DropDeadEntries();

    std::vector<engine::Ref<AreaCell>> grid;  // [column, row], column by column
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    engine::Rect gridRect;
    std::vector<FillingMap> fillingMap;
};

}  // namespace Zorv::World::Areas::Grid
