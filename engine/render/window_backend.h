#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/input/input_event.h"
#include "engine/render/render_backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlPainter;

// A resizable SDL window with an accelerated renderer (software when there is none),
// presenting with vsync when asked; it turns the window's events into input events.
class WindowBackend : public RenderBackend, public InputSource {
public:
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options, std::string* error);
    ~WindowBackend() override;

    const char* name() const override { return "window"; }
    Vector2Int size() const override;
    void Render(const DrawList& list) override;
    void PollInput(std::vector<InputEvent>& out) override;
    void WaitForInput(double seconds) override;

private:
    WindowBackend() = default;
    Vector2 ToScreen(int windowX, int windowY) const;
    int TouchId(int64_t finger, bool allocate);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    std::map<int64_t, int> touches_;
    bool videoStarted_ = false;
};

}  // namespace engine
