#pragma once

#include "engine/core/component.h"

// Removes its object a while after its first frame; a negative time keeps it.
class DestroyTimer : public engine::Component {
public:
    float destroyTimer = 1.0f;  // seconds

    void DestroySelf(float time);
    void Start() override;
};
