#pragma once

#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

// An object and a float weight: the AI's scoring record, shared by reference.
class ObjectFactor {
public:
    ObjectFactor() = default;
    explicit ObjectFactor(engine::Ref<engine::Object> obj_, float factor_ = 0.0f)
        : obj(std::move(obj_)), factor(factor_) {}
    virtual ~ObjectFactor() = default;

    engine::Ref<engine::Object> obj;
    float factor = 0.0f;

    // The unit vector from `from` toward obj, times the weight; zero unless obj is a live
    // transform at another place than `from`.
    virtual engine::Vector2 GetDirection(const engine::Transform* from) const;
};

// A record with a second object: its direction is measured from obj2 instead.
class TwoObjectsFactor : public ObjectFactor {
public:
    TwoObjectsFactor() = default;
    TwoObjectsFactor(engine::Ref<engine::Object> obj_, engine::Ref<engine::Object> obj2_,
                     float factor_ = 0.0f)
        : ObjectFactor(std::move(obj_), factor_), obj2(std::move(obj2_)) {}

    engine::Ref<engine::Object> obj2;

    // From obj2 toward obj, times the weight; `from` is not read.
    engine::Vector2 GetDirection(const engine::Transform* from) const override;
};
