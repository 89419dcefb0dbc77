#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

// Where the current run draws and takes its input from. Headless runs keep the null
// backend, which never starts SDL video.
class Display {
public:
    // A window; it also becomes the input system's source. False (with the reason) when
    // no window can be opened; the run keeps its previous backend then.
    static bool OpenWindow(const WindowOptions& options, std::string* error = nullptr);
    // The software renderer onto an offscreen surface of that size.
    static bool OpenOffscreen(int width, int height, std::string* error = nullptr);
    // The null backend, with the frames recorded in the render system's draw list.
    static NullRenderBackend& UseNull(Vector2Int size = {1280, 720});
    // The last drawn frame as PNG.
    static bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
