/*
 * Checks which image bytes the texture loader accepts and what it says about those it refuses.
 * Most inputs are assembled chunk by chunk with PngBytes, so each refused image can carry a
 * particular defect. Refusals are a table run through Texture::LoadPng, matching part of the error
 * text. The remaining tests decode well-formed images, call CheckPng directly and load files whose
 * extension disagrees with their content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/png_check.h"
#include "engine/render/texture.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::PngBytes;

// A palette of n entries, and n transparency entries unless told otherwise.
std::vector<uint8_t> Entries(size_t count, uint8_t value) {
    return std::vector<uint8_t>(count, value);
}

// Builds a picture two pixels wide and one high, with 8-bit palette indices. PLTE takes three
// bytes a colour and tRNS one byte an entry, so the two counts can be made to disagree. The image
// data is one row: a filter byte of 0, then the indices 0 and 1.
std::vector<uint8_t> PaletteImage(size_t paletteEntries, size_t transparencyEntries) {
    return PngBytes()
        .Header(2, 1, 8, 3)
        .Chunk("PLTE", Entries(paletteEntries * 3, 0x80))
        .Chunk("tRNS", Entries(transparencyEntries, 0x40))
        .ImageData({0, 0, 1})
        .End()
        .bytes();
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// What the other formats' headers look like: each would have a decoder allocate for it.
std::vector<uint8_t> XcfHeader() {
    // The length is given because the text ends in a zero byte, which a plain C string would lose.
    std::vector<uint8_t> bytes = Bytes(std::string("gimp xcf file\0", 14));
    for (uint8_t byte : {0x00, 0x00, 0x9C, 0x40, 0x00, 0x00, 0x9C, 0x40}) bytes.push_back(byte);
    bytes.resize(127, 0);
    return bytes;
}

struct RefusedImage {
    const char* name;
    std::vector<uint8_t> bytes;
    // A fragment that must appear in the error, not the whole message.
    const char* reason;
};

class RefusedImages : public ::testing::TestWithParam<RefusedImage> {};

TEST_P(RefusedImages, AreRefusedBeforeAnyDecoderSeesThem) {
    std::string error;
    EXPECT_EQ(engine::Texture::LoadPng(GetParam().bytes, "picture.png", &error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // A search limited to position 0 makes this a prefix test.
    EXPECT_EQ(error.rfind("picture.png: ", 0), 0u) << "the error names the file: " << error;
}

// Works on its own copy and flips a single bit. The position must lie inside the data, as it isn't
// checked.
std::vector<uint8_t> WithByteChanged(std::vector<uint8_t> bytes, size_t at) {
    bytes[at] ^= 0x01;
    return bytes;
}

// Some rows also pin the order of the checks. Byte 20 lies in the header's height field, after 8
// signature bytes, 8 of chunk length and type and 4 of width. Flipping it makes the height
// enormous, yet the expected error is the CRC, so the CRC is checked before the sides. The
// 40000x40000 row carries almost no image data, so its header alone must be enough to refuse it.
// 4097x1 breaks the limit of 4096 on one side only.
INSTANTIATE_TEST_SUITE_P(
    Images, RefusedImages,
    ::
        testing::
            Values(RefusedImage{"Xcf", XcfHeader(), "not a PNG file"},
                   RefusedImage{"Bitmap", Bytes("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00"),
                                "not a PNG file"},
                   RefusedImage{"Empty", {}, "not a PNG file"},
                   RefusedImage{"FortyThousandSquare",
                                PngBytes().Header(40000, 40000).ImageData({0}).End().bytes(),
                                "the image is 40000x40000; each side must be from 1 to 4096"},
                   RefusedImage{"OnePastTheSide", PngBytes().Header(4097, 1).ImageData({0}).End().bytes(),
                                "each side must be from 1 to 4096"},
                   RefusedImage{"NoWidth", PngBytes().Header(0, 1).ImageData({0}).End().bytes(),
                                "each side must be"},
                   RefusedImage{"BadCrc",
                                PngBytes().Header(1, 1).Chunk("IDAT", {1, 2, 3}, true).End().bytes(),
                                "the IDAT chunk fails its CRC"},
                   RefusedImage{"ByteFlippedInsideTheHeader",
                                WithByteChanged(PngBytes::Filled(2, 2, 9, 9, 9, 9), 20),
                                "the IHDR chunk fails its CRC"},
                   RefusedImage{"TransparencyLongerThanThePalette", PaletteImage(2, 200),
                                "a misplaced or malformed tRNS"},
                   RefusedImage{
                       "TransparencyWithAnAlphaChannel",
                       PngBytes().Header(1, 1).Chunk("tRNS", {0, 0}).ImageData({0, 1, 2, 3, 4}).End().bytes(),
                       "tRNS"},
                   RefusedImage{"PaletteImageWithoutPalette",
                                PngBytes().Header(1, 1, 8, 3).ImageData({0, 0}).End().bytes(),
                                "a palette image without PLTE"},
                   RefusedImage{"SixteenBitPalette", PngBytes().Header(1, 1, 16, 3).End().bytes(),
                                "bit depth 16"},
                   RefusedImage{"NoImageData", PngBytes().Header(1, 1).End().bytes(), "no image data"},
                   RefusedImage{"NoEnd", PngBytes().Header(1, 1).ImageData({0, 1, 2, 3, 4}).bytes(),
                                "ends before IEND"},
                   RefusedImage{"HeaderNotFirst", PngBytes().Chunk("tEXt", {'a'}).Header(1, 1).End().bytes(),
                                "the first chunk is not IHDR"},
                   RefusedImage{
                       "ChunkPastTheEnd",
                       [] {
                           // Starts from a well-formed picture, so the changed length is its only
                           // defect.
                           auto bytes = PngBytes::Filled(1, 1, 1, 2, 3, 4);
                           // The signature takes 8 bytes and the header chunk 25, so the next
                           // chunk starts at 33. Its length is stored with the highest byte first,
                           // which makes offset 3 the lowest byte; 0xFF there claims at least 255
                           // bytes, more than this tiny file has left.
                           bytes[33 + 3] = 0xFF;  // the IDAT's length
                           return bytes;
                       }(),
                       "runs past the end"},
                   RefusedImage{
                       "UnknownCriticalChunk",
                       PngBytes().Header(1, 1).Chunk("ZZZZ", {}).ImageData({0, 1, 2, 3, 4}).End().bytes(),
                       "unknown critical chunk ZZZZ"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Images, AWellFormedPngDecodesToItsPixels) {
    std::string error;
    auto texture = engine::Texture::LoadPng(PngBytes::Filled(3, 2, 255, 0, 0, 255), "red.png", &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // The far corner of the 3x2 picture, so both coordinates are used at their highest valid
    // values.
    EXPECT_EQ(texture->GetPixel(2, 1), engine::Color::red());
}

TEST(Images, APaletteWithAsManyTransparencyEntriesAsColoursDecodes) {
    std::string error;
    // 256 is the most colours an 8-bit index can reach. As many transparency entries as colours is
    // the limit that is still allowed.
    for (size_t entries : {1u, 2u, 256u}) {
        auto texture = engine::Texture::LoadPng(PaletteImage(entries, entries), "palette.png", &error);
        ASSERT_NE(texture, nullptr) << entries << ": " << error;
        // The transparency byte is 0x40, and 64 / 255 is about 0.25.
        EXPECT_NEAR(texture->GetPixel(0, 0).a, 0.25f, 0.01f);
    }
}

TEST(Images, AncillaryChunksAreKeptOutOfTheWay) {
    // The text chunk holds a keyword, a zero byte and the text: 7 + 1 + 9 = 17 bytes, with the
    // length given so the zero byte doesn't cut it short.
    auto bytes = PngBytes()
                     .Header(1, 1)
                     .Chunk("tEXt", Bytes(std::string("Comment\0made here", 17)))
                     .ImageData({0, 1, 2, 3, 4})
                     .End()
                     .bytes();
    engine::PngHeader header;
    std::string error;
    // The check runs by itself first, so a failure shows whether it or the loading after it turned
    // the picture down.
    EXPECT_TRUE(engine::CheckPng(bytes, header, error)) << error;
    EXPECT_NE(engine::Texture::LoadPng(bytes, "a.png", &error), nullptr) << error;
}

TEST(Images, TheFileDecidesNothingByItsName) {
    testsupport::TempDir dir("microbes-images");
    const auto png = PngBytes::Filled(2, 2, 0, 255, 0, 255);
    // PNG content under a .bmp name must load, and the other format under a .png name further down
    // must not. Each temporary stream closes at the end of its statement, so the files are
    // complete before they are read.
    std::ofstream(dir.path() / "green.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const auto xcf = XcfHeader();
    std::ofstream(dir.path() / "big.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(xcf.data()), static_cast<std::streamsize>(xcf.size()));
    std::string error;
    EXPECT_NE(engine::Texture::LoadFile((dir.path() / "green.bmp").string(), &error), nullptr) << error;
    EXPECT_EQ(engine::Texture::LoadFile((dir.path() / "big.png").string(), &error), nullptr);
    EXPECT_NE(error.find("not a PNG file"), std::string::npos) << error;
    // A file that can't be found gives null and an error naming it, just as refused content does.
    EXPECT_EQ(engine::Texture::LoadFile((dir.path() / "absent.png").string(), &error), nullptr);
    EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

}  // namespace
