#pragma once

#include "engine/core/component.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_controller.h"

namespace engine {

// Stacks its active children from its top edge down in sibling order, inside the padding and
// spacing apart: each child as wide as the space between the paddings and as tall as it is.
// With fitToContent the rectangle takes the height of the stack, so the first child stays at
// the top whatever comes and goes below it.
class VerticalLayoutGroup : public Component, public LayoutController {
public:
    float spacing = 0.0f;
    RectOffset padding;
    bool fitToContent = true;

    // The height the active children need, padding included.
    float PreferredHeight() const;

    void SetLayout() override;

    void OnEnable() override { Register(*this); }
    void OnDisable() override { Unregister(*this); }
};

}  // namespace engine
