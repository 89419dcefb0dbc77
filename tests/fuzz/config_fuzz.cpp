/*
 * Writes the input to a file, loads that as settings and reads a few keys as text and as numbers.
 * The settings outlive a call, so they are cleared before the next input.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/config.h"
#include "tests/fuzz/fuzz_input.h"

// Any settings file: lines that are no setting are skipped, and a number read from it is
// finite or the fallback.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // Chosen once per process; the process id keeps fuzzers running side by side from overwriting
    // each other's file.
    static const fs::path file = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                 engine::Format("microbes-config-fuzz-{0}.conf", ::getpid());
    engine::LogCapture quiet;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadFile opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Config::SetEnvironmentEnabled(false);
    std::string error;
    fuzzing::Expect(engine::Config::LoadFile(file, &error), "a readable file was refused: " + error);
    for (const char* key : {"a", "ads.admob.app_id", "server.url", "volume"}) {
        engine::Config::GetString(key);
        const float number = engine::Config::GetFloat(key, 0.5f);
        fuzzing::Expect(std::isfinite(number), "a setting read as a number that is not finite");
    }
    engine::Config::Clear();
    std::error_code ec;
    fs::remove(file, ec);
    return 0;
}
