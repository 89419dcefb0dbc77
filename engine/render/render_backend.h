#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// Where a frame's draw list goes: a window, an offscreen picture, or nowhere.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Pixels the frame is drawn into; it may change between frames (a resized window).
    virtual Vector2Int size() const = 0;
    // Draws one frame and shows it.
    virtual void Render(const DrawList& list) = 0;
    // False for a backend that does nothing with the list: frames are then built only
    // while the render system records them.
    virtual bool draws() const { return true; }
    // Saves the last frame's picture as PNG; false (with the reason) when this backend keeps
    // no picture of its own.
    virtual bool SavePicture(const std::string& path, std::string* error);
};

// Draws nothing and never touches SDL video: for headless runs, and for tests, which
// record the render system's draw list and read it instead.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(Vector2Int size = {1280, 720}) : size_(size) {}
    const char* name() const override { return "null"; }
    Vector2Int size() const override { return size_; }
    void Render(const DrawList&) override { ++framesRendered_; }
    bool draws() const override { return false; }
    // Stands in for a window being resized.
    void Resize(Vector2Int size) { size_ = size; }
    int framesRendered() const { return framesRendered_; }

private:
    Vector2Int size_;
    int framesRendered_ = 0;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Microbes";
};

// A resizable SDL window with an SDL_Renderer; it also delivers the window's input
// events (see InputSystem). Null with the reason in error when no window can be opened.
std::shared_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options,
                                                   std::string* error = nullptr);
// SDL's software renderer onto a surface in memory: no display and no video driver.
std::shared_ptr<RenderBackend> CreateOffscreenBackend(int width, int height, std::string* error = nullptr);
std::shared_ptr<NullRenderBackend> CreateNullBackend(Vector2Int size = {1280, 720});

// Renders a draw list with the software renderer and saves it as PNG.
bool RenderListToPng(const DrawList& list, const std::string& path, std::string* error = nullptr);

}  // namespace engine
