#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws draw lists through one SDL_Renderer. Textures and rasterised text lines are
// uploaded on first use and dropped after a while unused.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears to the list's colour and draws every command; the caller presents.
    void Paint(const DrawList& list, int outputHeight);

    size_t cachedTextures() const { return textures_.size() + texts_.size(); }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* TextureFor(const Texture& texture);
    SDL_Texture* TextFor(const DrawCommand& command);
    void Evict();

    SDL_Renderer* renderer_;
    bool software_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::vector<char> scratch_;     // SDL_Vertex array, kept between frames
    std::vector<uint32_t> upload_;  // pixels being converted for upload
};

}  // namespace engine
