#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// Hands out a fuzzer's bytes as values, front to back; once they run out, every value is
// zero or empty, so a target can read what it needs without checking the size.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t Byte();
    uint16_t U16();
    uint32_t U32();
    float Float();  // any bit pattern, NaNs and infinities included
    // At most maxLength bytes, the length read first.
    std::string Text(size_t maxLength);
    // Everything not read yet.
    std::string_view Rest();

    bool empty() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A broken invariant: the fuzzer sees a crash; the corpus replay sees a failed test.
void Expect(bool holds, std::string_view what);

// Points the game at the shipped assets in the source tree, as the tests do, for the targets
// that read them (the files not fuzzed, the pictures data names).
void UseShippedAssets();

// Replaces what Expect does on failure (the replay test reports instead of aborting).
using FailureHandler = void (*)(std::string_view what);
void SetFailureHandler(FailureHandler handler);

}  // namespace fuzzing

// Each target defines it, as libFuzzer expects.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
