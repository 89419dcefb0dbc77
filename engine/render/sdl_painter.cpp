#include "engine/render/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/font.h"

namespace engine {

namespace {
constexpr uint64_t kEvictAfterFrames = 300;
constexpr float kSoftwareLean = 0.002f;  // pixels

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
}  // namespace

SdlPainter::~SdlPainter() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
}

SDL_Texture* SdlPainter::TextureFor(const Texture& texture) {
    CachedTexture& cached = textures_[texture.id()];
    cached.lastUsed = frame_;
    if (cached.texture && cached.version == texture.version()) return cached.texture;
    if (!cached.texture) {
        // The surfaces we draw into are ARGB8888; textures in the same format blit without conversion.
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           std::max(1, texture.width()), std::max(1, texture.height()));
        if (!cached.texture) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    }
    if (texture.width() > 0 && texture.height() > 0) {
        const size_t count = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
        upload_.resize(count);
        const uint8_t* p = texture.data();
        for (size_t i = 0; i < count; ++i, p += 4) {
            upload_[i] =
                (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
        }
        SDL_UpdateTexture(cached.texture, nullptr, upload_.data(), texture.width() * 4);
    }
    cached.version = texture.version();
    return cached.texture;
}

SDL_Texture* SdlPainter::TextFor(const DrawCommand& command) {
    std::string key = std::to_string(static_cast<int>(command.fontStyle)) + ":" +
                      std::to_string(command.pixelSize) + ":" + command.text;
    CachedTexture& cached = texts_[key];
    cached.lastUsed = frame_;
    if (cached.texture) return cached.texture;
    auto* font = static_cast<TTF_Font*>(Font::Get(command.fontStyle, command.pixelSize).handle());
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, command.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    return cached.texture;
}

void SdlPainter::Evict() {
    auto evict = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed <= kEvictAfterFrames) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        }
    };
    evict(textures_);
    evict(texts_);
}

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlPainter::Paint(const DrawList& list, int outputHeight) {
    ++frame_;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);

    scratch_.resize(list.vertices.size() * sizeof(SDL_Vertex));
    auto* vertices = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    const auto height = static_cast<float>(outputHeight);
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const Vertex& v = list.vertices[i];
        vertices[i].position = {v.position.x, height - v.position.y};
        // SDL's software renderer draws a textured quad that is an upright rectangle through a
        // blit shortcut that ignores quarter turns; a sub-pixel lean keeps quads off that path.
        if (software_ && (i & 1)) vertices[i].position.x += kSoftwareLean;
        vertices[i].color = ToSdl(v.color);
        vertices[i].tex_coord = {v.uv.x, v.uv.y};
    }
    const auto vertexCount = static_cast<int>(list.vertices.size());
    const auto& commands = list.commands;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (command.type == DrawCommand::Type::TextLine) {
            SDL_Texture* text = TextFor(command);
            if (!text) continue;
            static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, text, vertices + command.firstVertex, 4, kQuad, 6);
            continue;
        }
        SDL_Texture* texture = command.texture ? TextureFor(*command.texture) : nullptr;
        // Following triangles with the same texture and adjoining indices go in the same call.
        uint32_t indexCount = command.indexCount;
        while (i + 1 < commands.size() && commands[i + 1].type == DrawCommand::Type::Triangles &&
               commands[i + 1].texture == command.texture &&
               commands[i + 1].firstIndex == command.firstIndex + indexCount) {
            indexCount += commands[++i].indexCount;
        }
        if (command.texture && !texture) continue;
        SDL_RenderGeometry(renderer_, texture, vertices, vertexCount,
                           list.indices.data() + command.firstIndex, static_cast<int>(indexCount));
    }
    if (frame_ % 60 == 0) Evict();
}

}  // namespace engine
