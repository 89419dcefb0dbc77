#include "microbe/item_point.h"

#include "engine/core/method_table.h"

namespace Zorv::Microbes::Items {

void ItemPoint::Activate() {
    if (!locked && mode == ItemPointMode::Once) Lock();
}

bool ItemPoint::IsAvailable() const {
    return !locked;
}

void ItemPoint::Lock() {
    if (locked) return;
    locked = true;
    Invoke("UnlockPower", countDown);
}

void ItemPoint::UnlockPower() {
    locked = false;
}

void ItemPoint::OnEnable() {
    // The pending unlock belongs to the lock cleared here; left running it would cut a later lock short.
    CancelInvoke("UnlockPower");
    locked = false;
}

const engine::MethodTable* ItemPoint::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<ItemPoint>({{"UnlockPower", &ItemPoint::UnlockPower}});
    return &table;
}

}  // namespace Zorv::Microbes::Items
