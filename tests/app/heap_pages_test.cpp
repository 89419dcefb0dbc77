/*
 * Starts the game as a child process and watches through /proc as it restarts itself with a malloc
 * setting for large pages. The child begins with an environment cleared of the variables involved,
 * and the test polls until the new setting appears. It then takes down the arguments and the
 * process name, ends the child, and compares. It is skipped where the kernel's large page mode is
 * not madvise.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Reads to the end of the stream without asking for a size, because /proc files report a size of
// zero. A file that can't be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The entries of a NUL-separated list, as /proc lists a process's arguments and environment.
std::vector<std::string> Entries(const std::string& list) {
    std::vector<std::string> entries;
    size_t start = 0;
    // An entry counts only when a NUL ends it: "a\0b\0" gives a and b, and text after the last NUL
    // is dropped.
    for (size_t end; (end = list.find('\0', start)) != std::string::npos; start = end + 1)
        entries.push_back(list.substr(start, end - start));
    return entries;
}

bool Lists(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

TEST(Executable, StartsOnceMoreWithItsHeapOnLargePagesAndItsOwnArguments) {
    const std::string modes = ReadAll("/sys/kernel/mm/transparent_hugepage/enabled");
    // The brackets mark the mode in force among those the kernel lists.
    if (modes.find("[madvise]") == std::string::npos)
        GTEST_SKIP() << "the kernel hands out no large pages on request here";

    std::vector<std::string> args = {MICROBES_APP_PATH, "--headless", "--seconds",
                                     "1000000",         "--scene",    "Play"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn has
    // returned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Leaves out both variables, in case the test itself runs under them, so that the child
        // starts as if it had not restarted yet.
        if (entry.rfind("GLIBC_TUNABLES=", 0) != 0 && entry.rfind("MICROBES_TUNABLES_BEFORE=", 0) != 0)
            env.push_back(*e);
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&quiet);

    // The restart replaces the program inside the same process; its environment as /proc shows
    // it is the one the restart passed on. Wait for it, a while at most.
    const std::string proc = "/proc/" + std::to_string(pid);
    std::vector<std::string> environment;
    // 600 tries of 50 milliseconds make about 30 seconds at most.
    for (int tries = 0; tries < 600; ++tries) {
        environment = Entries(ReadAll(proc + "/environ"));
        if (Lists(environment, "GLIBC_TUNABLES=glibc.malloc.hugetlb=1")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::vector<std::string> arguments = Entries(ReadAll(proc + "/cmdline"));
    const std::string name = ReadAll(proc + "/comm");
    // The child would run for 1000000 seconds, so it is killed. This comes after the reads, since
    // its /proc entries are gone once waitpid has collected it.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    EXPECT_TRUE(Lists(environment, "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"));
    EXPECT_TRUE(Lists(environment, "MICROBES_TUNABLES_BEFORE=")) << "nothing to put back";
    EXPECT_EQ(arguments, args);
    EXPECT_EQ(name, "microbes\n") << "listed under its own name";
}

}  // namespace
