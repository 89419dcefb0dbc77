/*
 * Moves one presence's weight between cells, taking the old amount out before the new one goes in.
 */
#include "world/area_cell_presence.h"

#include "world/area_cell.h"
#include "world/area_presence.h"

namespace Zorv::World::Areas::Grid {

AreaCellPresence::AreaCellPresence(AreaPresence& presence_) : presence(&presence_) {}

void AreaCellPresence::SetCell(AreaCell* newCell) {
    if (AreaCell* old = cell.Get()) old->Exit(countedKey, countedWeight);
    cell = newCell;
    if (!newCell) return;
    // Read again only on a move; a presence already gone enters with the values last counted.
    if (const AreaPresence* live = presence.Get()) {
        countedKey = live->key;
        countedWeight = live->weight;
    }
    newCell->Enter(countedKey, countedWeight);
}

}  // namespace Zorv::World::Areas::Grid
