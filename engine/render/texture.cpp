/*
 * Keeps RGBA images in memory and decodes PNG files into them. LoadFile reads a file of limited
 * size and passes its bytes to LoadPng, which has CheckPng accept them before SDL_image decodes,
 * then converts the result to one pixel layout and copies it in. A failed load returns null and,
 * if the caller gave an error string, puts the reason there.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/format.h"
#include "engine/render/png_check.h"

namespace engine {

namespace {
// Atomic, so textures made on different threads get different ids. Counting starts at 1, so 0 is
// not handed out at the start.
std::atomic<uint64_t> nextTextureId{1};
// The largest a file of kMaxImageSide a side can sensibly be, stored without compression.
constexpr uintmax_t kMaxImageFileBytes = 160u << 20;

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the value
// within what a byte can hold.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

// Negative sides count as 0. The pixels start as transparent black, and their count is widened
// before multiplying so that it can't overflow an int. It reads width_ and height_, which must
// stay declared before pixels_.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      name_(std::move(name)),
      id_(nextTextureId++),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!in || ec) {
        if (error) *error = path + " can't be read";
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxImageFileBytes) {
        if (error)
            *error =
                Format("{0} is {1} bytes, over the {2} an image may have", path, size, kMaxImageFileBytes);
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Fails as well when the file has become shorter since its size was taken.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        if (error) *error = path + " can't be read";
        return nullptr;
    }
    return LoadPng(bytes, path, error);
}

std::shared_ptr<Texture> Texture::LoadPng(std::span<const uint8_t> file, std::string name,
                                          std::string* error) {
    // Uses name by reference, so it may only be called before name is moved into the texture.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    PngHeader header;
    std::string why;
    // Needed here too for callers that bring their own bytes. It also keeps the size within the
    // int SDL takes.
    if (file.size() > kMaxImageFileBytes) return fail("too large for an image");
    if (!CheckPng(file, header, why)) return fail(why);
    // SDL reads straight from the caller's bytes without copying, so they must stay valid until
    // the source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* loaded = source ? IMG_LoadPNG_RW(source) : nullptr;
    // The PNG loader leaves the source open, so it is closed here whether or not decoding worked.
    if (source) SDL_RWclose(source);
    if (!loaded) return fail(IMG_GetError());
    // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, the layout GetPixel
    // and SetPixel use.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(name));
    uint8_t* out = texture->mutableData();
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows of a surface may be padded, so pitch can exceed four bytes a pixel, while the
        // texture's rows are packed without gaps.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<ptrdiff_t>(rgba->w) * 4,
                  out + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    // A write outside the image is dropped and leaves the version alone.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    // Goes up on each write inside the image, even when the colour stays the same.
    ++version_;
}

}  // namespace engine
