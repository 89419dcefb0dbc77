#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlPainter;

// SDL's software renderer drawing onto a surface in memory. Needs no video driver.
class OffscreenBackend : public RenderBackend {
public:
    static std::unique_ptr<OffscreenBackend> Create(int width, int height, std::string* error);
    ~OffscreenBackend() override;

    const char* name() const override { return "offscreen"; }
    Vector2Int size() const override { return size_; }
    void Render(const DrawList& list) override;
    bool SavePicture(const std::string& path, std::string* error) override;
    // A pixel of the last frame, x from the left and y from the bottom (screen coordinates).
    Color ReadPixel(int x, int y) const;

private:
    OffscreenBackend() = default;
    Vector2Int size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine
