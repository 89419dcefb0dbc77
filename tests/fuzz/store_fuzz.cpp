#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

enum class Op : uint8_t {
    SetInt,
    SetFloat,
    SetString,
    FindInt,
    FindFloat,
    FindString,
    HasKey,
    DeleteKey,
    DeleteAll
};
constexpr uint8_t kOpCount = 9;
constexpr int kMaxOps = 64;

// A folder of this process's own, in memory where the machine has one.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / engine::Format("microbes-store-fuzz-{0}", ::getpid());
    }();
    return folder;
}

// Mostly keys from a small set, so that writes and reads meet; sometimes any bytes.
std::string Key(fuzzing::FuzzInput& in) {
    static const std::array<std::string, 6> kKeys = {
        "", "a", "PlayerLevel", std::string("a\0b", 3), "Skin/0", "\xc3\xa9"};
    const uint8_t pick = in.Byte();
    return pick < 200 ? kKeys[pick % kKeys.size()] : in.Text(24);
}

// One operation on both stores; every answer must agree.
void Step(fuzzing::FuzzInput& in, engine::PreferenceStore& disk, engine::PreferenceStore& memory) {
    const auto op = static_cast<Op>(in.Byte() % kOpCount);
    const std::string key = Key(in);
    switch (op) {
        case Op::SetInt: {
            const int value = static_cast<int>(in.U32());
            disk.SetInt(key, value);
            memory.SetInt(key, value);
            break;
        }
        case Op::SetFloat: {
            const float value = in.Float();
            disk.SetFloat(key, value);
            memory.SetFloat(key, value);
            break;
        }
        case Op::SetString: {
            const std::string value = in.Text(64);
            disk.SetString(key, value);
            memory.SetString(key, value);
            break;
        }
        case Op::FindInt:
            fuzzing::Expect(disk.FindInt(key) == memory.FindInt(key), "FindInt differs for '" + key + "'");
            break;
        case Op::FindFloat:
            fuzzing::Expect(disk.FindFloat(key) == memory.FindFloat(key),
                            "FindFloat differs for '" + key + "'");
            break;
        case Op::FindString:
            fuzzing::Expect(disk.FindString(key) == memory.FindString(key),
                            "FindString differs for '" + key + "'");
            break;
        case Op::HasKey:
            fuzzing::Expect(disk.HasKey(key) == memory.HasKey(key), "HasKey differs for '" + key + "'");
            break;
        case Op::DeleteKey:
            disk.DeleteKey(key);
            memory.DeleteKey(key);
            break;
        case Op::DeleteAll:
            disk.DeleteAll();
            memory.DeleteAll();
            break;
    }
}

}  // namespace

// The store opened on any bytes (a file it can't read is moved aside), then driven by an
// operation sequence beside the in-memory store. The input is a 16-bit file length, the
// file, then the operations.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    fuzzing::FuzzInput in(data, size);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    const fs::path file = Folder() / "preferences.sqlite";
    const uint16_t fileLength = in.U16();
    if (fileLength > 0) {
        std::ofstream out(file, std::ios::binary);
        for (uint16_t i = 0; i < fileLength && !in.empty(); ++i) out.put(static_cast<char>(in.Byte()));
    }
    auto disk = engine::SqlitePreferenceStore::Open(file);
    fuzzing::Expect(disk != nullptr, "no store could be opened or started afresh");
    // What an opened file holds can be read, whatever it is; then both start empty.
    for (const char* key : {"", "a", "PlayerLevel"}) {
        disk->FindInt(key);
        disk->FindFloat(key);
        disk->FindString(key);
        disk->HasKey(key);
    }
    disk->DeleteAll();
    engine::MemoryPreferenceStore memory;
    for (int i = 0; i < kMaxOps && !in.empty(); ++i) Step(in, *disk, memory);
    disk.reset();
    fs::remove_all(Folder(), ec);
    return 0;
}
