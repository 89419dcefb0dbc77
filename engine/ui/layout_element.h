#pragma once

#include "engine/core/component.h"

namespace engine {

// What a layout group should know of one child: with ignoreLayout the group neither places it
// nor counts it, so it can stand where its owner puts it (a notice shown over a cell).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;

    // Whether a layout group places the object.
    static bool Laid(const GameObject& object);
};

}  // namespace engine
