#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Images larger than this on either side are refused before a decoder allocates for them.
inline constexpr int kMaxImageSide = 4096;

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
};

// Checks a whole PNG file before any decoder sees it: the signature; IHDR first, with a size
// of 1 to kMaxImageSide a side and a valid depth, colour type and methods; every chunk inside
// the file and matching its CRC; PLTE and tRNS where and as long as the colour type allows;
// image data; IEND. False with the reason in error otherwise.
bool CheckPng(std::span<const uint8_t> file, PngHeader& header, std::string& error);

// The CRC-32 PNG chunks carry, over a chunk's type and data.
uint32_t PngCrc(std::span<const uint8_t> bytes);

}  // namespace engine
