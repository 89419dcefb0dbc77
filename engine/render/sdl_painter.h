#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL2/SDL_render.h>

#include "engine/render/draw_list.h"

namespace engine {

// Draws draw lists through one SDL_Renderer. Textures and rasterised text lines are
// uploaded on first use and dropped after a while unused.
class SdlPainter {
public:
    // With the surface the renderer draws into (a software renderer's), the painter may
    // write some blends into it directly.
    explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears to the list's colour and draws every command; the caller presents.
    void Paint(const DrawList& list, int outputHeight);

    size_t cachedTextures() const { return textures_.size() + texts_.size(); }
    // The bytes of the stretched copies it holds for blits that cross the picture's edge.
    size_t keptStretchBytes() const;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        // The pixels as ARGB for triangles blended straight into the target, once one is.
        std::vector<uint32_t> argb;
        uint64_t argbVersion = 0;
        bool hasArgb = false;
    };
    // A stretch's pixels are kept as a texture only once a blit needs them: while all of it
    // that shows is one colour, the runs below are all that is read.
    struct StretchedTexture {
        SDL_Texture* texture = nullptr;
        bool made = false;  // the runs are worked out for this version, source and size
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        SDL_Rect source{};
        int width = 0, height = 0;
        // Per row, the columns [first, second] of the run of the middle pixel's colour
        // through the middle column (first > second where that row's middle differs).
        uint32_t middle = 0;
        std::vector<std::pair<int, int>> runs;
    };
    // A blend of one colour with one tint as SDL's blitter works it out, channel by channel.
    struct BlendTables {
        uint32_t colour = 0;
        SDL_Color tint{};
        bool made = false;
        bool valid = false;
        uint8_t a[256], r[256], g[256], b[256];
    };
    SDL_Texture* TextureFor(const Texture& texture);
    // The texture's ARGB pixels, kept while its version stays the same.
    const std::vector<uint32_t>& ArgbFor(const Texture& texture);
    // Converts the texture's RGBA pixels to the ARGB8888 the surfaces use, into upload_ (unless
    // it holds them already).
    void ConvertForUpload(const Texture& texture);
    // The texture's source rectangle stretched to width x height as SDL's software renderer
    // stretches it; the caller frees it. Null when SDL fails.
    SDL_Surface* Stretch(const Texture& texture, const SDL_Rect& source, int width, int height);
    // That stretch's runs, kept while the texture, source and size stay the same; null when too
    // large to keep or not made. When it stretches anew, the stretch is handed over in `fresh`
    // (else null), for the caller to free.
    StretchedTexture* StretchedFor(const Texture& texture, const SDL_Rect& source, int width, int height,
                                   SDL_Surface*& fresh);
    // The kept stretch's pixels as a texture, made on first need: from `fresh` when the stretch
    // was just made, else stretched again.
    SDL_Texture* TextureOf(StretchedTexture& kept, const Texture& texture, SDL_Surface* fresh);
    SDL_Texture* TextFor(const DrawCommand& command);
    // Draws the kept stretch at `to` with the tint straight into the target where every pixel
    // of it that shows is the same colour; false when it is not (or cannot be) drawn so.
    bool BlendUniform(const StretchedTexture& kept, const SDL_Rect& to, SDL_Color tint);
    // Whether the painter may write into the target itself this frame: an ARGB picture that
    // SDL reaches whole, unscaled and unclipped.
    bool TargetWritable() const;
    // Blends a batch of textured triangles straight into the target, as SDL would draw them.
    void BlendTriangles(const Texture& texture, const int* indices, int count);
    const BlendTables* TablesFor(uint32_t colour, SDL_Color tint);
    void Evict();

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    BlendTables tables_;
    bool software_ = false;
    bool writable_ = false;  // TargetWritable(), this frame
    SDL_Point output_{};     // the picture's size in pixels, this frame
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::unordered_map<uint64_t, StretchedTexture> stretched_;  // one stretch per texture id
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
    // With the texture's pixels (original), a stretched blit that crosses the picture's edge
    // goes from a kept stretch.
    bool CopyUpright(SDL_Texture* texture, const Texture* original, const DrawList& list,
                     uint32_t firstVertex, int outputHeight);
    // A camera's background: a plain rectangle, filled as one.
    void FillClear(const DrawRecord& record, int outputHeight);
    bool Opaque(const int* indices, int count) const;

    std::vector<SDL_Vertex> vertices_;  // the frame's vertices, kept between frames
    std::vector<int> clipped_;
    std::vector<uint32_t> upload_;  // pixels being converted for upload
    // Which texture, at which version, upload_ holds, once it holds one.
    bool uploadHeld_ = false;
    uint64_t uploadId_ = 0;
    uint64_t uploadVersion_ = 0;
};

}  // namespace engine
