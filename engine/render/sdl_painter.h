#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_render.h>

#include "engine/render/draw_list.h"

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
    // Where a command may draw, in output pixels (rows from the top).
    struct ClipBox {
        float minX, minY, maxX, maxY;
    };
    static ClipBox BoxFor(const DrawCommand& command, float outputWidth, float outputRows, float flipHeight);
    // Appends to vertices_ the pieces of the batch's triangles that lie in the box and writes
    // their indices to clipped_; false when every triangle lies in it already (unless always).
    bool ClipToBox(const int* indices, int count, const ClipBox& box, bool always);
    // Draws a quad that is an upright, unmirrored rectangle of one colour as a blit, which
    // the software renderer does many times faster than triangles; false when it is not one.
    bool CopyUpright(SDL_Texture* texture, const DrawList& list, uint32_t firstVertex, int outputHeight);
    // A camera's background: a plain rectangle, filled as one.
    void FillClear(const DrawRecord& record, int outputHeight);
    bool Opaque(const int* indices, int count) const;

    std::vector<SDL_Vertex> vertices_;  // the frame's vertices, kept between frames
    std::vector<int> clipped_;
    std::vector<uint32_t> upload_;  // pixels being converted for upload
};

}  // namespace engine
