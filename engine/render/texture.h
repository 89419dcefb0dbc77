#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Pixels in memory, RGBA with 8 bits a channel, rows from the top. Backends upload a
// texture once per id; changing the pixels bumps the version so they upload again.
class Texture {
public:
    Texture(int width, int height, std::string name = {});

    // A PNG file, checked whole before it is decoded (engine/render/png_check.h); any other
    // format, whatever its name, is refused. Null with the reason in error when it fails.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
    // The same from a PNG file's bytes.
    static std::shared_ptr<Texture> LoadPng(std::span<const uint8_t> file, std::string name,
                                            std::string* error = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // x from the left, y from the top row; outside the image reads clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* mutableData() {
        ++version_;
        return pixels_.data();
    }

private:
    int width_;
    int height_;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
