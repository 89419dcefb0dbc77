#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/shared_records.h"

namespace engine {
class SpriteRenderer;
}

namespace Zorv::World::Areas::Grid {

class AreaGrid;

// One cell of the open world's grid: the total weight of each tag's presences inside it.
// Its local scale is its size.
class AreaCell : public engine::Component {
public:
    std::vector<EditableKeyValuePair<std::string, int>> presenceReport;
    engine::Ref<AreaGrid> grid;
    engine::Ref<engine::SpriteRenderer> status;  // shows the filling of the grid's debug key
    int x = 0;                                   // column
    int y = 0;                                   // row

    // A presence's weight comes in or goes out, here and around the cell in the key's map.
    void Enter(const std::string& key, int weight);
    void Exit(const std::string& key, int weight);
    // A uniformly random point of the cell.
    engine::Vector2 GetRandomPosition() const;
    // The total weight of the key's presences inside, 0 for a key never seen.
    int Report(const std::string& key) const;
    // The debug tint: white, opaque from a filling of 10.
    void ShowFilling(int value);

private:
    void AddToReport(const std::string& key, int weight);
};

}  // namespace Zorv::World::Areas::Grid
