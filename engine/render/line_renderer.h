#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A polyline with mitred corners; width and colour blend from start to end along its
// length. Points are in world space, or local to the transform when useWorldSpace is off.
class LineRenderer : public Renderer {
public:
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPosition(int index, Vector3 p);
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    // Both ends at once; reads the start colour.
    Color color() const { return startColor_; }
    void SetColor(Color c) { SetColors(c, c); }

    void Draw(DrawContext& context) override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace engine
