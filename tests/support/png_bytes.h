#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// PNG files built chunk by chunk, so that a test can damage exactly one thing.
class PngBytes {
public:
    PngBytes();  // the signature

    // A chunk with its length and a correct CRC, or a wrong one when asked.
    PngBytes& Chunk(const std::string& type, const std::vector<uint8_t>& data, bool badCrc = false);
    PngBytes& Header(uint32_t width, uint32_t height, uint8_t bitDepth = 8, uint8_t colorType = 6);
    // Image data for the rows given (each starting with its filter byte), stored uncompressed.
    PngBytes& ImageData(const std::vector<uint8_t>& rows);
    PngBytes& End() { return Chunk("IEND", {}); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // A whole RGBA image of width x height, every pixel the given colour.
    static std::vector<uint8_t> Filled(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b,
                                       uint8_t a);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
