/*
 * Points the current run's rendering and input at a window, an offscreen surface or the null
 * backend. The two openers that can fail create their backend first and touch the runtime's
 * systems only once that has worked.
 */
#include "engine/render/display.h"

#include "engine/input/input.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/window_backend.h"

namespace engine {

bool Display::OpenWindow(const WindowOptions& options, std::string* error) {
    std::shared_ptr<WindowBackend> window = WindowBackend::Create(options, error);
    if (!window) return false;
    Runtime& runtime = Runtime::Current();
    // Input and rendering share ownership of the same window object.
    runtime.GetSystem<InputSystem>().SetSource(window);
    runtime.GetSystem<RenderSystem>().SetBackend(window);
    return true;
}

bool Display::OpenOffscreen(int width, int height, std::string* error) {
    std::shared_ptr<OffscreenBackend> offscreen = OffscreenBackend::Create(width, height, error);
    if (!offscreen) return false;
    Runtime& runtime = Runtime::Current();
    runtime.GetSystem<InputSystem>().SetSource(nullptr);
    runtime.GetSystem<RenderSystem>().SetBackend(offscreen);
    return true;
}

NullRenderBackend& Display::UseNull(Vector2Int size) {
    auto backend = CreateNullBackend(size);
    // Taken before the move below gives the pointer away; the reference is good only while that
    // backend object lives.
    NullRenderBackend& result = *backend;
    Runtime& runtime = Runtime::Current();
    runtime.GetSystem<InputSystem>().SetSource(nullptr);
    auto& render = runtime.GetSystem<RenderSystem>();
    render.SetBackend(std::move(backend));
    render.SetRecording(true);
    return result;
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) {
    return Runtime::Current().GetSystem<RenderSystem>().SaveScreenshot(path, error);
}

}  // namespace engine
