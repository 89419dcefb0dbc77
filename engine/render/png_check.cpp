/*
 * Walks a PNG's chunks in file order and stops at the first broken rule, without unpacking the
 * image data. CheckPng handles the framing: signature, lengths, type letters and CRC. It passes
 * each chunk to CheckChunk, which judges its place and size against the header and the ChunkOrder
 * built up so far. IHDR must therefore come first, as later rules depend on its colour type.
 */
#include "engine/render/png_check.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/format.h"

namespace engine {

namespace {
constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

enum ColorType { kGray = 0, kRgb = 2, kPalette = 3, kGrayAlpha = 4, kRgba = 6 };

// PNG integers are big-endian: 00 00 01 00 reads as 256. The caller makes sure that four bytes are
// there.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

bool DepthAllowed(int colorType, int depth) {
    switch (colorType) {
        case kGray:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case kPalette:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case kRgb:
        case kGrayAlpha:
        case kRgba:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

bool ReadHeader(std::span<const uint8_t> data, PngHeader& header, std::string& error) {
    if (data.size() != 13) {
        error = "IHDR is not 13 bytes";
        return false;
    }
    const uint32_t width = ReadU32(data, 0);
    const uint32_t height = ReadU32(data, 4);
    // Compared while still unsigned, so a value with the top bit set is refused before the
    // conversion to int below.
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        error = Format("the image is {0}x{1}; each side must be from 1 to {2}", width, height, kMaxImageSide);
        return false;
    }
    // Filled before the remaining checks, so a failed call can still leave values in header.
    header = {static_cast<int>(width), static_cast<int>(height), data[8], data[9]};
    if (!DepthAllowed(header.colorType, header.bitDepth)) {
        error = Format("bit depth {0} with colour type {1} is not a PNG", header.bitDepth, header.colorType);
        return false;
    }
    if (data[10] != 0 || data[11] != 0 || data[12] > 1) {
        error = "unknown compression, filter or interlace method";
        return false;
    }
    return true;
}

// What the chunks seen so far allow next.
struct ChunkOrder {
    bool header = false;
    // 0 means no PLTE so far.
    size_t paletteEntries = 0;
    bool transparency = false;
    bool imageData = false;
    // Set by the first other chunk after IDAT; an IDAT after that is refused, since image data has
    // to be contiguous.
    bool imageDataEnded = false;
};

bool CheckChunk(std::string_view type, std::span<const uint8_t> data, PngHeader& header, ChunkOrder& order,
                std::string& error) {
    const bool first = !order.header;
    // One comparison covers both errors: something else in first place, and IHDR in a later one.
    if (first != (type == "IHDR")) {
        error = first ? "the first chunk is not IHDR" : "a second IHDR";
        return false;
    }
    if (type == "IHDR") {
        order.header = true;
        return ReadHeader(data, header, error);
    }
    if (type != "IDAT" && order.imageData) order.imageDataEnded = true;
    if (type == "PLTE") {
        // Three bytes an entry, so the limit of 256 entries is 768 bytes.
        const size_t entries = data.size() / 3;
        if (order.paletteEntries > 0 || order.imageData || order.transparency || data.size() % 3 != 0 ||
            entries == 0 || entries > 256 || header.colorType == kGray || header.colorType == kGrayAlpha) {
            error = "a misplaced or malformed PLTE";
            return false;
        }
        order.paletteEntries = entries;
    } else if (type == "tRNS") {
        // One 16-bit sample for gray, three for RGB, and one alpha byte per entry for a palette,
        // which may cover fewer entries than PLTE has. Before PLTE the entry count is 0, so an
        // early tRNS fails here. The types with their own alpha channel allow none.
        const bool sized = header.colorType == kGray  ? data.size() == 2
                           : header.colorType == kRgb ? data.size() == 6
                           : header.colorType == kPalette
                               ? !data.empty() && data.size() <= order.paletteEntries
                               : false;
        if (order.transparency || order.imageData || !sized) {
            error = "a misplaced or malformed tRNS";
            return false;
        }
        order.transparency = true;
    } else if (type == "IDAT") {
        if (order.imageDataEnded || (header.colorType == kPalette && order.paletteEntries == 0)) {
            error =
                order.imageDataEnded ? "image data is split by other chunks" : "a palette image without PLTE";
            return false;
        }
        order.imageData = true;
    } else if (type != "IEND" && (type[0] & 0x20) == 0) {
        // Bit 0x20 makes a letter lower case, and a lower-case first letter marks a chunk that
        // decoders may ignore: tEXt passes, while an unknown type such as ABCD is refused.
        error = Format("unknown critical chunk {0}", type);
        return false;
    }
    return true;
}

bool ValidType(std::span<const uint8_t> type) {
    for (uint8_t c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}
}  // namespace

uint32_t PngCrc(std::span<const uint8_t> bytes) {
    // Built once, on the first call: entry n is the effect of eight single-bit steps on the byte
    // n, so the loop below can take a byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // CRC-32 starts from all ones and is inverted at the end; an empty span gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool CheckPng(std::span<const uint8_t> file, PngHeader& header, std::string& error) {
    if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        error = "not a PNG file";
        return false;
    }
    ChunkOrder order;
    for (size_t at = kSignature.size();;) {
        // 12 bytes is the smallest chunk: length, type and CRC at 4 each, with no data. The
        // position never passes the end of the file, so the subtraction can't wrap.
        if (file.size() - at < 12) {
            error = "the file ends before IEND";
            return false;
        }
        const uint32_t length = ReadU32(file, at);
        const std::span<const uint8_t> typeAndData = file.subspan(at + 4);
        // The length is held against the room left rather than added to the position, so a huge
        // value can't overflow. The reads and subspans below rely on this check.
        if (length > kMaxChunkLength || length > file.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (!ValidType(typeAndData.first(4))) {
            error = "a chunk has no valid type";
            return false;
        }
        const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), 4);
        // The CRC covers type and data but not the length, and is stored right after the data.
        if (PngCrc(typeAndData.first(4 + length)) != ReadU32(file, at + 8 + length)) {
            error = Format("the {0} chunk fails its CRC", type);
            return false;
        }
        if (!CheckChunk(type, typeAndData.subspan(4, length), header, order, error)) return false;
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (!order.imageData) {
        error = "no image data";
        return false;
    }
    return true;
}

}  // namespace engine
