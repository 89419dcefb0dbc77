#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Hints that the line holding `address` is wanted soon. A walk over things that each live in an
// allocation of their own (a list of pointers) otherwise waits for them one after another; a
// hint given a few steps ahead lets several of those fetches run at once. A hint never faults,
// whatever the address, reads nothing and changes nothing the code computes: it may be given
// for memory that is gone, as long as forming the address reads nothing through it.
inline void PrefetchRead(const void* address) {
    __builtin_prefetch(address, 0, 3);
}
inline void PrefetchWrite(const void* address) {
    __builtin_prefetch(address, 1, 3);
}
// The line `offset` bytes on from `base`, which may lie past the end of what `base` points into.
inline void PrefetchRead(const void* base, size_t offset) {
    PrefetchRead(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset));
}

}  // namespace engine
