#pragma once

#include "engine/core/math.h"

namespace engine {

// The size of the picture the game draws into, in pixels: the window's, the offscreen
// surface's, or the null backend's (1280 × 720 unless set otherwise).
class Screen {
public:
    static int width();
    static int height();
    static Vector2Int size();
};

}  // namespace engine
