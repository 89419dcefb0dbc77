#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/debug_draw.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Renderer;

// Draws the frame after LateUpdate: each enabled camera in depth order clears its
// rectangle and draws the world renderers, then debug shapes, then the overlays (the
// UI). The frame's draw list stays readable until the next frame is drawn. A backend
// that draws nothing (the null one) gets no frames unless they are being recorded.
// Starts with the null backend; the app installs a window or offscreen one.
class RenderSystem : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::Draw;

    RenderSystem();
    ~RenderSystem() override;

    void SetBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *backend_; }
    const std::shared_ptr<RenderBackend>& sharedBackend() const { return backend_; }
    Vector2Int screenSize() const { return backend_->size(); }

    const DrawList& lastFrame() const { return list_; }
    // Builds every frame's draw list whatever the backend, for whoever reads lastFrame or
    // saves the null backend's picture (tests, tools).
    bool recording() const { return recording_; }
    void SetRecording(bool on) { recording_ = on; }
    // The window's frame loop paces itself here; its stats are the frame-time readout.
    FramePacer& pacer() { return pacer_; }
    const FrameStats& frameStats() const { return pacer_.stats(); }
    uint64_t framesDrawn() const { return framesDrawn_; }
    // The last drawn frame as PNG: the backend's own picture, or the draw list rendered
    // again with the software renderer.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

    // Overlays draw after every camera, in the order they were added.
    using Overlay = std::function<void(DrawList&)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    bool debugDraw() const { return debugDraw_; }
    void SetDebugDraw(bool on) { debugDraw_ = on; }
    // Asked for shapes every frame while debug drawing is on; the physics world's shapes
    // and joints are always drawn then.
    using DebugSource = std::function<void(DebugShapes&)>;
    int AddDebugSource(DebugSource source);
    void RemoveDebugSource(int id);
    DebugShapes& pendingDebugShapes() { return pendingDebug_; }

    void OnDraw() override;

    // Used by renderers and cameras as they are enabled and disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    std::vector<Camera*> registeredCameras() const;
    std::vector<Camera*> CamerasInDrawOrder() const;
    size_t rendererCount() const { return renderers_.size(); }

private:
    void DrawCamera(Camera& camera);
    void DrawDebug(Camera& camera, const DebugShapes& shapes);
    void CollectPhysicsShapes();

    std::shared_ptr<RenderBackend> backend_;
    DrawList list_;
    FramePacer pacer_;
    uint64_t framesDrawn_ = 0;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<std::pair<int, Overlay>> overlays_;
    std::vector<std::pair<int, DebugSource>> debugSources_;
    DebugShapes pendingDebug_;
    DebugShapes frameDebug_;
    int nextId_ = 1;
    bool debugDraw_ = false;
    bool recording_ = false;

    struct SortEntry {
        int layer;
        int order;
        float depth;
        int id;
        Renderer* renderer;
    };
    std::vector<SortEntry> sortScratch_;
};

}  // namespace engine
