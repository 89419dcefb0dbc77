#include "engine/core/object.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/watched_frees.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace engine {

namespace {
int nextInstanceId = 1;

// Liveness blocks are handed out in order from the newest slab. A slab is freed once every
// block it handed out has been released; the newest one starts over from its first block.
// A released block stays poisoned for AddressSanitizer until it is handed out again.
constexpr uint32_t kBlocksPerSlab = 63;
struct alignas(64) LifeSlab {
    LifeSlab() { ASAN_POISON_MEMORY_REGION(blocks, sizeof blocks); }
    ~LifeSlab() { ASAN_UNPOISON_MEMORY_REGION(blocks, sizeof blocks); }

    detail::Life blocks[kBlocksPerSlab];  // first: a block finds its slab from its slot
    uint32_t used = 0;                    // blocks handed out since the slab (re)started
    uint32_t held = 0;                    // of those, the ones not yet released
};
static_assert(sizeof(LifeSlab) == 1024, "a slab is sixteen whole cache lines");

// The blocks of the newest watched frees, each at its number modulo the length.
const detail::Life* recentWatchedFrees[detail::kRecentWatchedFrees] = {};

LifeSlab* newest = nullptr;
size_t slabCount = 0;

detail::Life* AllocateLife(Object* object) {
    if (!newest || newest->used == kBlocksPerSlab) {
        newest = new LifeSlab();  // a full one still holds blocks: its last release frees it
        ++slabCount;
    }
    const uint32_t slot = newest->used++;
    ++newest->held;
    detail::Life* life = &newest->blocks[slot];
    ASAN_UNPOISON_MEMORY_REGION(life, sizeof *life);
    *life = {.object = object, .holders = 0, .slot = slot};
    return life;
}

// "T& engine::Ref<T>::operator*() const [with T = X]" names X; another compiler's form is kept whole.
std::string_view TypeIn(std::string_view signature) {
    const size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return signature;
    const size_t end = signature.find_first_of(";]", start);
    return signature.substr(start + 4, end == std::string_view::npos ? end : end - start - 4);
}
}  // namespace

Object::Object() : life_(AllocateLife(this)), instanceId_(nextInstanceId++) {}

Object::~Object() {
    life_->object = nullptr;
    if (!watched_) return;
    recentWatchedFrees[detail::watchedFrees % detail::kRecentWatchedFrees] = life_.get();
    ++detail::watchedFrees;
}

const detail::Life* detail::RecentWatchedFree(uint64_t n) {
    return recentWatchedFrees[n % kRecentWatchedFrees];
}

bool Object::MayBeFreedSince(const detail::Life* block, uint64_t since) {
    if (since == detail::watchedFrees) return false;
    // A count not reached yet says nothing was seen; too old a one, that some frees are forgotten.
    if (!detail::RecentWatchedFreesCover(since)) return true;
    for (uint64_t n = since; n < detail::watchedFrees; ++n) {
        if (detail::RecentWatchedFree(n) == block) return true;
    }
    return false;
}

void detail::ReleaseLife(Life& life) {
    auto* slab = reinterpret_cast<LifeSlab*>(&life - life.slot);
    ASAN_POISON_MEMORY_REGION(&life, sizeof life);
    if (--slab->held > 0) return;
    if (slab == newest) {
        slab->used = 0;
        return;
    }
    delete slab;
    --slabCount;
}

size_t detail::LifeSlabCount() {
    return slabCount;
}

void detail::EmptyRefReached(std::string_view signature) {
    const std::string text = "An empty Ref<" + std::string(TypeIn(signature)) +
                             "> was dereferenced: its target was destroyed or never set. Test the Ref first.";
    // Straight to stderr: a log capture may be keeping the console quiet.
    std::fprintf(stderr, "fatal: %s\n", text.c_str());
    std::abort();
}

}  // namespace engine
