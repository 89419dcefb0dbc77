#pragma once

#include <memory>

#include "engine/core/runtime.h"

namespace bench {

// A run of the game as the executable starts it, for benchmarks: the content registered,
// an in-memory preference store, a quiet console and a seeded random source.
class MatchRun {
public:
    explicit MatchRun(uint64_t seed = 7);
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    // Loads a registered scene now, as the executable's --scene does.
    void LoadScene(int buildIndex);

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// The resident set of this process in kB (VmRSS), or 0 where it cannot be read.
long ResidentKilobytes();
// What the program's allocations hold now in kB, as the C library's allocator counts them
// (handed out and not given back), whatever the size of the pages under them; 0 where the
// library does not say.
long InUseKilobytes();

}  // namespace bench
