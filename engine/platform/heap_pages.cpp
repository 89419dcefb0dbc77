#include "engine/platform/heap_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#if defined(__linux__)
#include <sys/auxv.h>
#endif

namespace engine {

namespace {
constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kRestore = "MICROBES_TUNABLES_BEFORE";
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb";
constexpr const char* kKernelMode = "/sys/kernel/mm/transparent_hugepage/enabled";

// The kernel lists its modes with the one in force in brackets: "always [madvise] never".
std::string_view ModeInForce(std::string_view modes) {
    const size_t open = modes.find('[');
    const size_t close = modes.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return {};
    return modes.substr(open + 1, close - open - 1);
}

bool Contains(const char* text, const char* part) {
    return text && std::strstr(text, part);
}

// The allocator's settings as they were before a restart (empty: unset), and no marker left.
void PutBack(const std::string& before) {
    if (before.empty()) {
        unsetenv(kTunables);
    } else {
        setenv(kTunables, before.c_str(), 1);
    }
    unsetenv(kRestore);
}
}  // namespace

std::optional<HeapPagesRestart> HeapPagesRestartFor(const char* tunables, const char* preload,
                                                    std::string_view kernelMode) {
    if (Contains(tunables, kHugeHeap) || Contains(preload, "vgpreload")) return std::nullopt;
    if (ModeInForce(kernelMode) != "madvise") return std::nullopt;
    const std::string before = tunables ? tunables : "";
    std::string setting = std::string(kHugeHeap) + "=1";
    return HeapPagesRestart{before.empty() ? setting : before + ":" + setting, before};
}

void UseLargeHeapPages(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    // The restarted program: what it was started with goes back.
    if (const char* restore = std::getenv(kRestore)) {
        PutBack(restore);
        return;
    }
    // The loader drops the allocator's settings for a program run with raised rights: it
    // would restart without end.
    if (getauxval(AT_SECURE) != 0) return;
    std::ifstream file(kKernelMode);
    const std::string modes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const char* tunables = std::getenv(kTunables);
    const std::optional<HeapPagesRestart> restart =
        HeapPagesRestartFor(tunables, std::getenv("LD_PRELOAD"), modes);
    if (!restart) return;
    // The program's own file by its name, which is also the name the system lists it under.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof self - 1) return;
    self[length] = '\0';
    setenv(kRestore, restart->restore.c_str(), 1);
    setenv(kTunables, restart->tunables.c_str(), 1);
    execv(self, argv);
    // No restart (the file gone or replaced since, say): carry on with small pages, the
    // environment as it was.
    PutBack(restart->restore);
#else
    (void)argv;
#endif
}

}  // namespace engine
