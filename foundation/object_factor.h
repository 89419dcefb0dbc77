#pragma once

#include "engine/core/object.h"

// An object and a float weight: the AI's scoring record, shared by reference.
class ObjectFactor {
public:
    ObjectFactor() = default;
    explicit ObjectFactor(engine::Ref<engine::Object> obj_, float factor_ = 0.0f)
        : obj(obj_), factor(factor_) {}
    virtual ~ObjectFactor() = default;

    engine::Ref<engine::Object> obj;
    float factor = 0.0f;
};
