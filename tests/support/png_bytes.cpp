/*
 * Writes PNG files byte by byte, without a compressor. Header, image data and end all pass through
 * Chunk(), which appends to one buffer, so the order of the calls is the order of the chunks in
 * the file.
 */
#include "tests/support/png_bytes.h"

#include <algorithm>

#include "engine/render/png_check.h"

namespace testsupport {

namespace {
// Most significant byte first, as PNG and the zlib checksum need: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out{0x78, 0x01};
    size_t at = 0;
    // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465.
    // The loop runs at least once, so that empty data still gets its final block.
    do {
        const size_t length = std::min<size_t>(data.size() - at, 0xFFFF);
        const bool last = at + length == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself.
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at),
                   data.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    // The Adler-32 checksum of the uncompressed data, which ends a zlib stream.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(out, (b << 16) | a);
    return out;
}
}  // namespace

PngBytes::PngBytes() : bytes_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'} {}

PngBytes& PngBytes::Chunk(const std::string& type, const std::vector<uint8_t>& data, bool badCrc) {
    PutU32(bytes_, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so these two are joined first.
    std::vector<uint8_t> typeAndData(type.begin(), type.end());
    typeAndData.insert(typeAndData.end(), data.begin(), data.end());
    bytes_.insert(bytes_.end(), typeAndData.begin(), typeAndData.end());
    // A bad CRC differs from the right one in its lowest bit alone.
    PutU32(bytes_, engine::PngCrc(typeAndData) ^ (badCrc ? 1u : 0u));
    return *this;
}

PngBytes& PngBytes::Header(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType) {
    std::vector<uint8_t> data;
    PutU32(data, width);
    PutU32(data, height);
    data.insert(data.end(), {bitDepth, colorType, 0, 0, 0});
    return Chunk("IHDR", data);
}

PngBytes& PngBytes::ImageData(const std::vector<uint8_t>& rows) {
    return Chunk("IDAT", Stored(rows));
}

std::vector<uint8_t> PngBytes::Filled(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b,
                                      uint8_t a) {
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
        // Filter type 0: the row's bytes are stored as they are.
        rows.push_back(0);
        for (uint32_t x = 0; x < width; ++x) rows.insert(rows.end(), {r, g, b, a});
    }
    return PngBytes().Header(width, height).ImageData(rows).End().bytes();
}

}  // namespace testsupport
