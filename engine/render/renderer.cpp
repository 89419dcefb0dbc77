/*
 * Keeps a renderer's place in the draw order, its material and its registration with the render
 * system, and starts the records its subclasses draw under.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layer.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // The value cached for the old name is given up by going back to the stamp a new renderer
    // starts with.
    sortingLayerGeneration_ = 0;
}

int Renderer::sortingLayerValue() const {
    if (sortingLayerGeneration_ != SortingLayer::generation()) {
        sortingLayerValue_ = SortingLayer::GetLayerValueFromName(sortingLayerName_);
        sortingLayerGeneration_ = SortingLayer::generation();
    }
    return sortingLayerValue_;
}

Material& Renderer::material() {
    // The first call copies the shared material, or makes a default one, so changes through the
    // returned reference do not reach other renderers. SetSharedMaterial clears the flag, and the
    // next call copies again.
    if (!ownMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
}

void Renderer::OnEnable() {
    Runtime::Current().GetSystem<RenderSystem>().Register(*this);
}

void Renderer::OnDisable() {
    if (auto* system = Runtime::Current().FindSystem<RenderSystem>()) system->Unregister(*this);
}

int Renderer::BeginRecord(DrawContext& context, DrawKind kind, Color color) const {
    DrawRecord record;
    record.kind = kind;
    record.object = &gameObject();
    record.instanceId = GetInstanceID();
    record.color = color;
    record.sortingLayer = sortingLayerValue();
    record.sortingOrder = sortingOrder_;
    record.camera = context.camera.GetInstanceID();
    return context.list.AddRecord(std::move(record));
}

}  // namespace engine
