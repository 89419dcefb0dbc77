#pragma once

#include "engine/core/component.h"

namespace engine {

// Clips what is drawn below its object to its rectangle (as the rectangle's bounds on
// screen), and pointers that fall outside it miss what it clips. Masks inside masks clip
// to the part both cover. Adds a RectTransform to its object when it has none.
class RectMask : public Component {
public:
    RectMask();
};

}  // namespace engine
