#pragma once

#include <string>

#include "engine/core/object.h"

namespace Zorv::World::Areas {
class AreaPresence;
}

namespace Zorv::World::Areas::Grid {

class AreaCell;

// A registered presence and the cell its weight is counted in. The key and weight that went
// into the cell are the ones taken out of it, whatever the presence says by then.
class AreaCellPresence {
public:
    explicit AreaCellPresence(AreaPresence& presence);

    engine::Ref<AreaPresence> presence;

    AreaCell* Cell() const { return cell.Get(); }
    // Moves the weight from the recorded cell to the new one (or out of the grid).
    void SetCell(AreaCell* newCell);
    const std::string& CountedKey() const { return countedKey; }
    int CountedWeight() const { return countedWeight; }

private:
    engine::Ref<AreaCell> cell;
    std::string countedKey;
    int countedWeight = 0;
};

}  // namespace Zorv::World::Areas::Grid
