/*
 * Both directions come from Toward, and the two classes differ only in which transform the
 * measuring starts from.
 */
#include "foundation/object_factor.h"

#include "engine/core/transform.h"

namespace {

const engine::Transform* AsTransform(const engine::Ref<engine::Object>& obj) {
    return dynamic_cast<const engine::Transform*>(obj.Get());
}

engine::Vector2 Toward(const engine::Transform* from, const engine::Transform* to, float factor) {
    if (!from || !to) return engine::Vector2::zero();
    // Only x and y count. From (1, 1) to (4, 5) with factor 2, the offset (3, 4) has length 5 and
    // gives (1.2, 1.6).
    const engine::Vector2 offset = engine::Vector2(to->position()) - engine::Vector2(from->position());
    return offset.normalized() * factor;
}

}  // namespace

engine::Vector2 ObjectFactor::GetDirection(const engine::Transform* from) const {
    return Toward(from, AsTransform(obj), factor);
}

engine::Vector2 TwoObjectsFactor::GetDirection(const engine::Transform* /*from*/) const {
    return Toward(AsTransform(obj2), AsTransform(obj), factor);
}
