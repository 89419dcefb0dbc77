/*
 * Sets up the engine's process-wide state around one runtime, and reads the process's memory use.
 * The constructor prepares store, random seed, assets path and content before it creates the
 * runtime; the destructor drops the runtime, then the store. Since that state is shared, two runs
 * must follow one another and not overlap.
 */
#include "bench/match/match_run.h"

#include <fstream>
#include <string>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/paths.h"
#include "engine/store/preference_store.h"

namespace bench {

MatchRun::MatchRun(uint64_t seed) {
    // Hits and revivals log a line each; a capture would keep them all.
    engine::Log::SetConsoleEnabled(false);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Random::InitState(seed);
    engine::Paths::SetAssetsDirectory(MICROBES_ASSETS_DIR);
    content::RegisterAll();
    runtime_ = std::make_unique<engine::Runtime>();
}

MatchRun::~MatchRun() {
    // The runtime goes first, so whatever it tears down still finds the store in place.
    runtime_.reset();
    engine::PlayerPrefs::SetStore(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

void MatchRun::LoadScene(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
    runtime_->Frame(0.0f);
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // stol skips the padding and stops at the unit: "VmRSS:   5120 kB" gives 5120.
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

long InUseKilobytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

}  // namespace bench
