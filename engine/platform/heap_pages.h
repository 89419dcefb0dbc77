#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A crowded frame reads a few thousand small records spread over as many 4 KiB pages, and on
// those pages each record costs an address translation besides its cache line. On the system's
// large (2 MiB) pages the translations stay cached. Linux hands large pages to memory that asks
// for them ("madvise" mode), and the C library's allocator asks for its heap when its
// glibc.malloc.hugetlb setting is 1; it reads that setting only when a process starts.

// What a restart with large heap pages changes: the value GLIBC_TUNABLES is to have, and the
// variable that tells the restarted program what to put back.
struct HeapPagesRestart {
    std::string tunables;
    std::string restore;  // the value MICROBES_TUNABLES_BEFORE is to have
};

// Whether to restart, from what GLIBC_TUNABLES and LD_PRELOAD read now (nullptr: unset) and the
// contents of /sys/kernel/mm/transparent_hugepage/enabled (empty when it cannot be read). Never
// when the allocator's setting is there already, either way (a caller's choice, or the restart's
// own: a program restarts once), when the kernel's mode is not "madvise" (with "always" the
// heap has them anyway), or when the program runs under valgrind (its allocator stands in for
// the library's, and a restart would leave it).
std::optional<HeapPagesRestart> HeapPagesRestartFor(const char* tunables, const char* preload,
                                                    std::string_view kernelMode);

// First thing in main: starts the program again, once and with the same arguments, with the
// heap on large pages when HeapPagesRestartFor says so; in the restarted program, puts
// GLIBC_TUNABLES back as it was, so that what the game starts sees the environment it was
// given. Returns when no restart is wanted, or when the restart could not be made (the program
// then runs on as it is).
void UseLargeHeapPages(char** argv);

}  // namespace engine
