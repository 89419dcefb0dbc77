#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine::detail {

// How many of the newest watched frees are kept by address.
inline constexpr uint64_t kRecentWatchedFrees = 256;

// The liveness block of watched free number n (counting from 0, as Object::WatchedFrees()
// counts them), for n among the newest kRecentWatchedFrees. The block may since have gone
// back to its slab and been handed out again: compare its address, and read it only where
// something still holds it.
const Life* RecentWatchedFree(uint64_t n);

// Whether every watched free counted from `since` on is still kept by RecentWatchedFree (false
// too for a count not reached yet, which was never seen).
inline bool RecentWatchedFreesCover(uint64_t since) {
    return since <= watchedFrees && watchedFrees - since <= kRecentWatchedFrees;
}

}  // namespace engine::detail
