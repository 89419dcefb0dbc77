/*
 * Builds the concrete backends behind the shared interface, so a caller picks a window, an
 * offscreen surface or no drawing at all without depending on their classes.
 */
#include "engine/render/render_backend.h"

#include "engine/render/offscreen_backend.h"
#include "engine/render/window_backend.h"

namespace engine {

bool RenderBackend::SavePicture(const std::string&, std::string* error) {
    if (error) *error = std::string("the ") + name() + " backend keeps no picture";
    return false;
}

std::shared_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options, std::string* error) {
    return WindowBackend::Create(options, error);
}

std::shared_ptr<RenderBackend> CreateOffscreenBackend(int width, int height, std::string* error) {
    return OffscreenBackend::Create(width, height, error);
}

std::shared_ptr<NullRenderBackend> CreateNullBackend(Vector2Int size) {
    return std::make_shared<NullRenderBackend>(size);
}

bool RenderListToPng(const DrawList& list, const std::string& path, std::string* error) {
    // A size of zero or less is raised to 1, so a list recorded at 0 × 720 is still drawn, on a 1
    // × 720 surface.
    auto backend =
        OffscreenBackend::Create(std::max(1, list.screenSize.x), std::max(1, list.screenSize.y), error);
    if (!backend) return false;
    backend->Render(list);
    return backend->SavePicture(path, error);
}

}  // namespace engine
