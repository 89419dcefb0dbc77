/*
 * Builds the tweens that move, scale and turn a Transform. Most pair a getter with a setter and go
 * through PropertyTween; rotations and paths create their own drivers in the current TweenSystem,
 * because a rotation's end depends on its start angle and mode, and a path has many points. World
 * and local variants differ only in the accessors they use.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/tween/path_driver.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {

using tween_detail::PropertyTween;

template <class Get, class Set>
using TransformAccess = tween_detail::MemberAccess<Transform, float, Get, Set>;

// A z angle: the shortest way round, or exactly as given.
template <class Access>
class RotationDriver final : public tween_detail::ValueDriver<float, Access> {
public:
    // The mode is kept until End needs it, as the start angle isn't known when the driver is
    // built.
    RotationDriver(Access access, float to, RotateMode mode)
        : tween_detail::ValueDriver<float, Access>(std::move(access), to), mode_(mode) {}

protected:
    float End(float start, bool relative) const override {
        // A relative turn is a plain offset, so the mode plays no part: 350 by 20 ends at 370.
        if (relative) return start + this->to();
        // Ends at an equivalent angle, not always at the given number: from 350 to 10 the
        // difference is 20, so the value runs to 370 rather than back through 340 degrees.
        if (mode_ == RotateMode::Fast) return start + Mathf::DeltaAngle(start, this->to());
        return this->to();
    }

private:
    RotateMode mode_;
};

template <class Get, class Set>
Tween RotationTween(Transform& transform, Get get, Set set, float to, float duration, RotateMode mode) {
    using Driver = RotationDriver<TransformAccess<Get, Set>>;
    return TweenSystem::Current().Create<Driver>(transform, duration, TransformAccess<Get, Set>{get, set}, to,
                                                 mode);
}

// Named functions rather than lambdas, so that DOPath can spell their pointer types.
Vector3 Position(Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, Vector3 p) {
    t.SetPosition(p);
}
// Captureless, so that a breathing move's driver holds its values only and fits its slot's
// first cache line.
constexpr auto kLocalPosition = [](Transform& t) { return t.localPosition(); };
// Both lambdas are named constants because LocalMoveBy needs their types; a lambda written in
// place would have a type of its own.
constexpr auto kSetLocalPosition = [](Transform& t, Vector3 p) { t.SetLocalPosition(p); };
using LocalMoveBy = tween_detail::BlendableDriver<
    Vector3,
    tween_detail::MemberAccess<Transform, Vector3, decltype(kLocalPosition), decltype(kSetLocalPosition)>>;
static_assert(sizeof(LocalMoveBy) <= tween_detail::kFirstLineDriverBytes,
              "a step of a blendable local move (a breathing loop) reads its slot's first line only");

}  // namespace

Tween DOMove(Transform& transform, Vector3 to, float duration) {
    return PropertyTween(transform, Position, SetPosition, to, duration);
}

Tween DOMoveX(Transform& transform, float x, float duration) {
    // Reads y and z again at each write, so tweens on different axes of one transform can run
    // together without undoing each other.
    auto set = [](Transform& t, float value) { t.SetPosition({value, t.position().y, t.position().z}); };
    return PropertyTween(
        transform, [](Transform& t) { return t.position().x; }, set, x, duration);
}

Tween DOMoveY(Transform& transform, float y, float duration) {
    auto set = [](Transform& t, float value) { t.SetPosition({t.position().x, value, t.position().z}); };
    return PropertyTween(
        transform, [](Transform& t) { return t.position().y; }, set, y, duration);
}

Tween DOLocalMove(Transform& transform, Vector3 to, float duration) {
    // Works in the parent's space, so the target follows its parent while the tween runs.
    return PropertyTween(transform, kLocalPosition, kSetLocalPosition, to, duration);
}

Tween DOScale(Transform& transform, Vector3 to, float duration) {
    auto get = [](Transform& t) { return t.localScale(); };
    return PropertyTween(
        transform, get, [](Transform& t, Vector3 s) { t.SetLocalScale(s); }, to, duration);
}

Tween DOScale(Transform& transform, float uniform, float duration) {
    // Calls the vector overload, so all three axes, z included, get the same end scale.
    return DOScale(transform, Vector3{uniform, uniform, uniform}, duration);
}

Tween DORotate(Transform& transform, float z, float duration, RotateMode mode) {
    auto set = [](Transform& t, float degrees) { t.SetRotation(degrees); };
    return RotationTween(
        transform, [](Transform& t) { return t.rotation(); }, set, z, duration, mode);
}

Tween DOLocalRotate(Transform& transform, float z, float duration, RotateMode mode) {
    // Same driver as DORotate, but start and end are measured against the parent's rotation.
    auto set = [](Transform& t, float degrees) { t.SetLocalRotation(degrees); };
    return RotationTween(
        transform, [](Transform& t) { return t.localRotation(); }, set, z, duration, mode);
}

Tween DOBlendableMoveBy(Transform& transform, Vector3 by, float duration) {
    // Here the value is an amount to move by, not a destination; the final argument asks for the
    // blendable form.
    return PropertyTween(transform, Position, SetPosition, by, duration, true);
}

Tween DOBlendableLocalMoveBy(Transform& transform, Vector3 by, float duration) {
    return PropertyTween(transform, kLocalPosition, kSetLocalPosition, by, duration, true);
}

Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration) {
    using Access =
        tween_detail::MemberAccess<Transform, Vector3, decltype(&Position), decltype(&SetPosition)>;
    using Driver = tween_detail::PathDriver<Access>;
    // The waypoints needn't include the current position: the driver reads it at the start and
    // puts it first. From (0,0,0) through (3,0,0) and (3,4,0), the track has three points and
    // length 7.
    return TweenSystem::Current().Create<Driver>(transform, duration, Access{&Position, &SetPosition},
                                                 std::move(waypoints));
}

}  // namespace engine
