// Keeps the memory system as busy as other programs sharing the machine can: each thread reads
// lines of a buffer larger than a last-level cache at random, many at once (no read waits for
// another), and writes others in turn. On a shared host the neighbours' load comes and goes;
// this one stays, so a benchmark run beside it can be repeated. It ends when the program that
// started it does (scripts/bench --load).
//
//   bench_memory_load THREADS [MIB_PER_THREAD]
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr size_t kLineWords = 64 / sizeof(uint64_t);
std::atomic<bool> stopping{false};
std::atomic<uint64_t> sink{0};  // what the reads add up to, so that they are made

void Churn(size_t words, uint64_t seed) {
    std::vector<uint64_t> buffer(words);
    for (size_t i = 0; i < words; ++i) buffer[i] = i * 2654435761u;
    uint64_t state = seed;
    uint64_t sum = 0;
    size_t write = 0;
    while (!stopping.load(std::memory_order_relaxed)) {
        for (int i = 0; i < 4096; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            sum += buffer[(state >> 20) % words];
            buffer[write] += sum;
            write = (write + kLineWords) % words;
        }
    }
    sink.fetch_add(sum, std::memory_order_relaxed);
}

bool ParseCount(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long threads = 0;
    long mib = 64;
    if (argc < 2 || argc > 3 || !ParseCount(argv[1], 1, 256, threads) ||
        (argc == 3 && !ParseCount(argv[2], 1, 4096, mib))) {
        std::fprintf(stderr,
                     "usage: %s THREADS [MIB_PER_THREAD]  (1..256 threads, 1..4096 MiB, 64 unless given)\n",
                     argv[0]);
        return 2;
    }
    const pid_t parent = getppid();
    std::vector<std::thread> workers;
    for (long t = 0; t < threads; ++t)
        workers.emplace_back(Churn, static_cast<size_t>(mib) * 1024 * 1024 / sizeof(uint64_t),
                             static_cast<uint64_t>(t) * 7919 + 1);
    while (getppid() == parent) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stopping = true;
    for (std::thread& worker : workers) worker.join();
    return 0;
}
