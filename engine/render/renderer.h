#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

class Camera;

// What a world renderer draws with: the frame's list and the camera's mapping.
struct DrawContext {
    DrawList& list;
    const Camera& camera;
    Affine2 worldToScreen;
    float pixelsPerUnit = 1.0f;  // screen pixels per world unit

    Vector2 ToScreen(const Affine2& localToWorld, Vector2 local) const {
        return worldToScreen.MultiplyPoint(localToWorld.MultiplyPoint(local));
    }
};

// Base of the world renderers. Enabled renderers in active objects are drawn by every
// camera, sorted by sorting layer, then order in layer, then depth (further first), then
// creation order.
class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // This renderer's own material, copied from the shared one on first use.
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    void OnEnable() final;
    void OnDisable() final;

    // Appends this renderer's geometry and its record.
    virtual void Draw(DrawContext& context) = 0;
    // False when nothing of it can be inside the world rectangle.
    virtual bool MayBeVisible(const Rect& /*worldView*/) const { return true; }

protected:
    Color materialColor() const { return material_ ? material_->color() : Color::white(); }
    // A new record for this renderer, with its object and sorting filled in.
    int BeginRecord(DrawContext& context, DrawKind kind, Color color) const;

private:
    friend class RenderSystem;
    std::string sortingLayerName_ = "Default";
    mutable int sortingLayerValue_ = 0;
    mutable unsigned sortingLayerGeneration_ = 0;
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    int registryIndex_ = -1;
};

}  // namespace engine
