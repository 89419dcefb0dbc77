#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png_check.h"
#include "engine/render/texture.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// Writes every chunk's CRC as it should be, so that mutations reach past the CRC check
// and into the decoder.
void MendCrcs(std::vector<uint8_t>& png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = ReadU32(png, at);
        if (length > png.size() - at - 12) return;
        const uint32_t crc = engine::PngCrc(std::span<const uint8_t>(png).subspan(at + 4, 4 + length));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

// Any file offered as a PNG: refused with a reason, or decoded at the size its header gives,
// never past the size limit. The first byte says whether the CRCs are mended first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    if (size == 0) return 0;
    std::vector<uint8_t> png(data + 1, data + size);
    if (data[0] & 1) MendCrcs(png);
    std::string error;
    const auto texture = engine::Texture::LoadPng(png, "fuzz.png", &error);
    if (!texture) {
        fuzzing::Expect(!error.empty(), "a refusal without a reason");
        return 0;
    }
    engine::PngHeader header;
    fuzzing::Expect(engine::CheckPng(png, header, error), "decoded a file the check refuses");
    fuzzing::Expect(texture->width() == header.width && texture->height() == header.height,
                    "decoded at another size than the header's");
    fuzzing::Expect(header.width <= engine::kMaxImageSide && header.height <= engine::kMaxImageSide,
                    "decoded past the size limit");
    return 0;
}
