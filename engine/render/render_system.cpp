/*
 * Turns the scene into one draw list per frame and hands it to the backend. Renderers and cameras
 * enter and leave two registries as they are enabled and disabled; OnDraw then gathers debug
 * shapes once, walks the cameras by depth, lets each renderer that may be in view append its
 * geometry, runs the overlays and passes the finished list on. The list is kept after that, which
 * is how SaveScreenshot can draw the last frame again. The registries hold Refs, so an object that
 * has gone without leaving shows up as an empty entry and is skipped.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
constexpr float kDebugLineWidth = 2.0f;
constexpr int kDebugCircleSegments = 32;

// A screen-space segment as a quad of the given width.
void AddScreenSegment(DrawList& list, Vector2 a, Vector2 b, float width, Color color, int record) {
    Vector2 dir = (b - a).normalized();
    // With no direction to follow, the x axis stands in, so the normal keeps its length: a width
    // of 2 puts the corners 1 pixel to either side.
    if (dir == Vector2{}) dir = {1.0f, 0.0f};
    Vector2 n = Vector2::Perpendicular(dir) * (width * 0.5f);
    const Vector2 corners[4] = {a - n, b - n, b + n, a + n};
    const Vector2 uvs[4] = {};
    list.AddQuad(nullptr, corners, uvs, color, record);
}

// Fills the gap with the last element instead of shifting the rest, so order is not kept. An item
// that is not in the list changes nothing.
template <class T>
void SwapRemove(std::vector<Ref<T>>& items, T& item) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Get() == &item) {
            items[i] = items.back();
            items.pop_back();
            return;
        }
    }
}
}  // namespace

RenderSystem::RenderSystem() : backend_(CreateNullBackend()) {}

RenderSystem::~RenderSystem() = default;

// Null falls back to a null backend, so backend_ keeps pointing at something and its users
// dereference it without a check.
void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : CreateNullBackend();
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) const {
    if (framesDrawn_ == 0) {
        if (error) {
            *error = backend_->draws() ? "no frame has been drawn yet"
                                       : "no frame has been recorded: the null backend draws nothing";
        }
        return false;
    }
    // The backend's own reason is dropped because a failure here leads on to drawing list_ again,
    // and that attempt reports its own.
    std::string ignored;
    if (backend_->SavePicture(path, &ignored)) return true;
    return RenderListToPng(list_, path, error);
}

// Overlays and debug sources draw their ids from one counter, so an id passed to the wrong Remove
// method matches nothing.
int RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.emplace_back(nextId_, std::move(overlay));
    return nextId_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

int RenderSystem::AddDebugSource(DebugSource source) {
    debugSources_.emplace_back(nextId_, std::move(source));
    return nextId_++;
}

void RenderSystem::RemoveDebugSource(int id) {
    std::erase_if(debugSources_, [id](const auto& entry) { return entry.first == id; });
}

// registryIndex_ remembers the renderer's slot, with -1 for not registered. That makes a second
// Register do nothing and lets Unregister go straight to the entry.
void RenderSystem::Register(Renderer& renderer) {
    if (renderer.registryIndex_ >= 0) return;
    renderer.registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.emplace_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
    int index = renderer.registryIndex_;
    if (index < 0 || index >= static_cast<int>(renderers_.size()) || renderers_[index].Get() != &renderer)
        return;
    // The last entry takes the freed slot and is told its new index: removing slot 1 of 4 moves
    // slot 3 to 1. Removing the last one leaves index equal to the new size, and nothing is
    // renumbered.
    renderers_[index] = renderers_.back();
    renderers_.pop_back();
    if (index < static_cast<int>(renderers_.size())) {
        if (Renderer* moved = renderers_[index].Get()) moved->registryIndex_ = index;
    }
    renderer.registryIndex_ = -1;
}

void RenderSystem::Register(Camera& camera) {
    for (const auto& c : cameras_) {
        if (c.Get() == &camera) return;
    }
    cameras_.emplace_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
    SwapRemove(cameras_, camera);
}

std::vector<Camera*> RenderSystem::registeredCameras() const {
    // Registration order stands for creation order, which decides Camera::main among equals.
    std::vector<Camera*> cameras;
    for (const auto& c : cameras_) {
        if (Camera* camera = c.Get()) cameras.push_back(camera);
    }
    std::sort(cameras.begin(), cameras.end(),
              [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return cameras;
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> cameras;
    for (Camera* camera : registeredCameras()) {
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    // Lower depths come first and are painted over by higher ones. The sort is stable, so cameras
    // of equal depth stay in instance id order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void RenderSystem::OnDraw() {
    list_.Clear();
    list_.screenSize = backend_->size();
    list_.clearColor = Color::black();
    // With nobody to read the frame, the list stays empty apart from its size and clear colour,
    // and framesDrawn_ does not move. Pending shapes are still dropped, or they would pile up
    // until frames are drawn again.
    if (!recording_ && !backend_->draws()) {
        pendingDebug_.Clear();
        return;
    }

    frameDebug_.Clear();
    if (debugDraw_) {
        CollectPhysicsShapes();
        for (auto& [id, source] : debugSources_) source(frameDebug_);
        frameDebug_.lines.insert(frameDebug_.lines.end(), pendingDebug_.lines.begin(),
                                 pendingDebug_.lines.end());
        frameDebug_.circles.insert(frameDebug_.circles.end(), pendingDebug_.circles.begin(),
                                   pendingDebug_.circles.end());
    }
    // Emptied even with debug drawing off, so shapes queued meanwhile do not appear in a burst
    // when it is switched on.
    pendingDebug_.Clear();

    for (Camera* camera : CamerasInDrawOrder()) {
        DrawCamera(*camera);
        if (debugDraw_ && !frameDebug_.empty()) DrawDebug(*camera, frameDebug_);
    }
    // Overlays may add or remove overlays; walk a copy.
    auto overlays = overlays_;
    for (auto& [id, overlay] : overlays) overlay(list_);

    backend_->Render(list_);
    ++framesDrawn_;
}

void RenderSystem::CollectPhysicsShapes() {
    Runtime* runtime = Runtime::TryCurrent();
    PhysicsWorld* physics = runtime ? runtime->FindSystem<PhysicsWorld>() : nullptr;
    if (!physics) return;
    std::vector<DebugShape> shapes;
    physics->CollectDebugDraw(shapes);
    for (const DebugShape& shape : shapes) {
        if (shape.kind == DebugShape::Kind::Circle) {
            frameDebug_.circles.push_back({shape.a, shape.radius, shape.color});
        } else {
            frameDebug_.lines.push_back({shape.a, shape.b, shape.color});
        }
    }
}

void RenderSystem::DrawCamera(Camera& camera) {
    Rect pixels = camera.pixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        Color background = camera.backgroundColor();
        background.a = 1.0f;
        DrawRecord record;
        record.kind = DrawKind::Clear;
        record.object = &camera.gameObject();
        record.instanceId = camera.GetInstanceID();
        record.color = background;
        record.screenRect = pixels;
        record.camera = camera.GetInstanceID();
        // The polygon carries the index of its Clear record; the SDL painter recognises that kind
        // and fills the rectangle without blending.
        int index = list_.AddRecord(std::move(record));
        const Vector2 corners[4] = {
            pixels.min(), {pixels.xMax(), pixels.y}, pixels.max(), {pixels.x, pixels.yMax()}};
        list_.AddPolygon(corners, 4, background, index);
    }

    DrawContext context{list_, camera, camera.worldToScreenMatrix(), camera.pixelsPerUnit()};
    Rect view = camera.worldViewBounds();
    sortScratch_.clear();
    bool holes = false;
    for (const auto& ref : renderers_) {
        Renderer* renderer = ref.Get();
        if (!renderer) {
            holes = true;
            continue;
        }
        if (!renderer->isActiveAndEnabled() || !renderer->MayBeVisible(view)) continue;
        sortScratch_.push_back({renderer->sortingLayerValue(), renderer->sortingOrder(),
                                renderer->transform().position().z, renderer->GetInstanceID(), renderer});
    }
    // Erasing shifts the later entries, so each survivor gets its slot written again; with a stale
    // index Unregister would find another renderer there and leave without removing. It waits
    // until the loop is over because erasing would invalidate the iteration.
    if (holes) {
        std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
        for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registryIndex_ = static_cast<int>(i);
    }
    // The id settles ties, so equal renderers do not swap places between frames; std::sort alone
    // promises no order for them.
    std::sort(sortScratch_.begin(), sortScratch_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // further from the camera first
        return a.id < b.id;
    });
    for (const SortEntry& entry : sortScratch_) entry.renderer->Draw(context);
}

void RenderSystem::DrawDebug(Camera& camera, const DebugShapes& shapes) {
    Affine2 toScreen = camera.worldToScreenMatrix();
    float ppu = camera.pixelsPerUnit();
    for (const DebugLine& line : shapes.lines) {
        Vector2 a = toScreen.MultiplyPoint(line.from);
        Vector2 b = toScreen.MultiplyPoint(line.to);
        DrawRecord record;
        record.kind = DrawKind::DebugLine;
        record.color = line.color;
        const Vector2 ends[2] = {a, b};
        record.screenRect = BoundsOf(ends, 2);
        record.camera = camera.GetInstanceID();
        int index = list_.AddRecord(std::move(record));
        AddScreenSegment(list_, a, b, kDebugLineWidth, line.color, index);
    }
    for (const DebugCircle& circle : shapes.circles) {
        Vector2 center = toScreen.MultiplyPoint(circle.center);
        float r = circle.radius * ppu;
        DrawRecord record;
        record.kind = DrawKind::DebugCircle;
        record.color = circle.color;
        record.screenRect = {center.x - r, center.y - r, 2.0f * r, 2.0f * r};
        record.camera = camera.GetInstanceID();
        int index = list_.AddRecord(std::move(record));
        // Each of the 32 chords spans 11.25 degrees, and the last one ends at a full turn, where
        // the first began.
        for (int i = 0; i < kDebugCircleSegments; ++i) {
            float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / kDebugCircleSegments;
            float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / kDebugCircleSegments;
            Vector2 p0 =
                toScreen.MultiplyPoint(circle.center + Vector2{std::cos(a0), std::sin(a0)} * circle.radius);
            Vector2 p1 =
                toScreen.MultiplyPoint(circle.center + Vector2{std::cos(a1), std::sin(a1)} * circle.radius);
            AddScreenSegment(list_, p0, p1, kDebugLineWidth, circle.color, index);
        }
    }
}

}  // namespace engine
