/*
 * Queues lines and circles in the current RenderSystem's pending shapes and switches that drawing
 * on or off. Shapes given while it is off, or without a runtime or render system, are dropped and
 * do not appear once it is enabled.
 */
#include "engine/render/debug_draw.h"

#include "engine/render/render_system.h"

namespace engine {

namespace {
RenderSystem* CurrentRenderSystem() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindSystem<RenderSystem>() : nullptr;
}
}  // namespace

void DebugDraw::Line(Vector2 from, Vector2 to, Color color) {
    RenderSystem* system = CurrentRenderSystem();
    if (system && system->debugDraw()) system->pendingDebugShapes().lines.push_back({from, to, color});
}

void DebugDraw::Circle(Vector2 center, float radius, Color color) {
    RenderSystem* system = CurrentRenderSystem();
    if (system && system->debugDraw())
        system->pendingDebugShapes().circles.push_back({center, radius, color});
}

bool DebugDraw::enabled() {
    RenderSystem* system = CurrentRenderSystem();
    return system && system->debugDraw();
}

void DebugDraw::SetEnabled(bool enabled) {
    // Without a runtime the request is lost, so it has to be made after one exists.
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->GetSystem<RenderSystem>().SetDebugDraw(enabled);
}

}  // namespace engine
