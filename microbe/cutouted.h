#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Renderer;
}

// The four cut-out edges of a renderer's own material: the fractions taken off each side.
class Cutouted : public engine::Component {
public:
    engine::Ref<engine::Renderer> renderer;

    float Top() const { return Get("_Top"); }
    void SetTop(float value) { Set("_Top", value); }
    float Bottom() const { return Get("_Bottom"); }
    void SetBottom(float value) { Set("_Bottom", value); }
    float Left() const { return Get("_Left"); }
    void SetLeft(float value) { Set("_Left", value); }
    float Right() const { return Get("_Right"); }
    void SetRight(float value) { Set("_Right", value); }

    // A copy of the picture, switched off, beside it under the same parent: the same pose,
    // the same sprite look (when it is drawn by a sprite renderer) and the same material to
    // start its own from.
    static Cutouted& Copy(const Cutouted& origin);

private:
    float Get(const char* property) const;
    void Set(const char* property, float value);
};
