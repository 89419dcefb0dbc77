/*
 * Makes sure on construction that the mask's object has a rectangle.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectMask::RectMask() {
    RectTransform::Of(gameObject());
}

}  // namespace engine
