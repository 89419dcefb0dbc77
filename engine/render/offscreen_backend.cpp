/*
 * Draws frames into a memory surface that can be saved as a PNG or read pixel by pixel. Create
 * builds surface, renderer and painter in that order, each resting on the one before.
 */
#include "engine/render/offscreen_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/sdl_painter.h"

namespace engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error) *error = "offscreen size must be between 1 and 16384 pixels a side";
        return nullptr;
    }
    // Owned from the start, so an early return below lets the destructor release whatever was
    // already made.
    std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend());
    backend->size_ = {width, height};
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Tried only when the surface exists, so the one null check below covers both failures.
    if (backend->surface_) backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
    if (!backend->renderer_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    backend->painter_ = std::make_unique<SdlPainter>(backend->renderer_, backend->surface_);
    return backend;
}

OffscreenBackend::~OffscreenBackend() {
    // Torn down in reverse order of creation, since the painter holds the renderer and surface and
    // the renderer draws onto the surface.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Render(const DrawList& list) {
    painter_->Paint(list, size_.y);
    SDL_RenderPresent(renderer_);
}

bool OffscreenBackend::SavePicture(const std::string& path, std::string* error) {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

Color OffscreenBackend::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return Color::clear();
    // Surface rows run from the top: at height 100, y 0 reads row 99.
    int row = size_.y - 1 - y;
    SDL_LockSurface(surface_);
    const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
    uint32_t value = *reinterpret_cast<const uint32_t*>(
        pixels + static_cast<ptrdiff_t>(row) * surface_->pitch + static_cast<ptrdiff_t>(x) * 4);
    SDL_UnlockSurface(surface_);
    uint8_t r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}

}  // namespace engine
