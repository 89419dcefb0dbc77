/*
 * Turns a fuzzer's bytes into values through one cursor that only moves forward, and sends broken
 * invariants to a replaceable handler. The wider numbers are built from Byte(), which is why they
 * too read as zero past the end.
 */
#include "tests/fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/paths.h"

namespace fuzzing {

namespace {
[[noreturn]] void Abort(std::string_view what) {
    const std::string line = "fuzz invariant broken: " + std::string(what.substr(0, 4096)) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::abort();
}

// Returned by reference so that SetFailureHandler can assign through it.
FailureHandler& Handler() {
    static FailureHandler handler = Abort;
    return handler;
}
}  // namespace

uint8_t FuzzInput::Byte() {
    return at_ < size_ ? data_[at_++] : 0;
}

uint16_t FuzzInput::U16() {
    return static_cast<uint16_t>(Byte() | (Byte() << 8));
}

uint32_t FuzzInput::U32() {
    return uint32_t{U16()} | (uint32_t{U16()} << 16);
}

float FuzzInput::Float() {
    const uint32_t bits = U32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string FuzzInput::Text(size_t maxLength) {
    // The length byte limits a text to 255 bytes whatever maxLength is. A length byte of 200 with
    // a maxLength of 64 and 10 bytes left gives 10 bytes.
    const size_t wanted = std::min<size_t>(Byte(), maxLength);
    const size_t length = std::min(wanted, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + std::min(at_, size_)), length);
    at_ += length;
    return text;
}

// The view points into the fuzzer's own buffer, so it must not outlive that.
std::string_view FuzzInput::Rest() {
    if (at_ >= size_) return {};
    std::string_view rest(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return rest;
}

void Expect(bool holds, std::string_view what) {
    if (!holds) Handler()(what);
}

void UseShippedAssets() {
    static const bool set = (engine::Paths::SetAssetsDirectory(MICROBES_ASSETS_DIR), true);
    (void)set;
}

void SetFailureHandler(FailureHandler handler) {
    // Null brings back the aborting default.
    Handler() = handler ? handler : Abort;
}

}  // namespace fuzzing
