#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/prefetch.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

// Values a tween can interpolate by arithmetic.
template <class V>
concept TweenValue =
    std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Color>;

namespace tween_detail {

// What a tween does to its target's value. The system calls it only while the target is
// alive, and hands it the target, so drivers keep no pointer of their own to it.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value (when the tween starts, after its delay) and settles the end.
    virtual void Start(Object& target, bool relative) = 0;
    // Writes the value at eased progress `progress`, plus `passes` whole changes
    // (the passes already run by an incremental loop).
    virtual void Render(Object& target, float progress, int passes) = 0;
    // Takes `to` as the new absolute end; once started, the start becomes the value the
    // target has now. False when this driver cannot take such an end.
    virtual bool Retarget(Object& /*target*/, const EndValue& /*to*/, bool /*started*/) { return false; }
    // Asks for the memory the next Render writes, a few tweens before the pass reaches this one.
    // Called only while the target is alive; it reads nothing of the target.
    virtual void Prefetch(const Object& /*target*/) const {}
};

// Reads and writes a value through two callables that take the target as T&.
template <class T, class V, class Get, class Set>
struct MemberAccess {
    [[no_unique_address]] Get get;
    [[no_unique_address]] Set set;
    V Read(Object& target) const { return get(static_cast<T&>(target)); }
    void Write(Object& target, V value) const { set(static_cast<T&>(target), std::move(value)); }
    void Prefetch(const Object& target) const {
        if constexpr (std::same_as<T, Transform>) {
            static_cast<const Transform&>(target).PrefetchPlacement();
        } else {
            PrefetchWrite(&target);
        }
    }
};

// Reads and writes through a caller's getter and setter (they capture what they need).
template <class V>
struct FunctionAccess {
    std::function<V()> get;
    std::function<void(V)> set;
    V Read(Object& /*target*/) const { return get(); }
    void Write(Object& /*target*/, V value) const { set(std::move(value)); }
    void Prefetch(const Object& /*target*/) const {}  // what the setter writes is its own
};

// A value moved from a start to an end.
template <TweenValue V, class Access>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(Access access, V to) : access_(std::move(access)), to_(to) {}
    ValueDriver(Access access, V from, V to)
        : access_(std::move(access)), to_(to), from_(from), hasFrom_(true) {}

    void Start(Object& target, bool relative) override {
        start_ = hasFrom_ ? from_ : access_.Read(target);
        end_ = End(start_, relative);
        change_ = end_ - start_;
    }

    bool Retarget(Object& target, const EndValue& to, bool started) override {
        const V* end = std::get_if<V>(&to);
        if (!end) return false;
        to_ = *end;
        hasFrom_ = false;
        if (!started) return true;
        start_ = access_.Read(target);
        end_ = End(start_, false);
        change_ = end_ - start_;
        return true;
    }

    void Prefetch(const Object& target) const override { access_.Prefetch(target); }

    void Render(Object& target, float progress, int passes) override {
        if (passes == 0 && progress == 0.0f) return access_.Write(target, start_);
        if (passes == 0 && progress == 1.0f) return access_.Write(target, end_);  // exact, not start + change
        access_.Write(target, start_ + change_ * (progress + static_cast<float>(passes)));
    }

protected:
    virtual V End(V start, bool relative) const { return relative ? start + to_ : to_; }
    const V& to() const { return to_; }

private:
    Access access_;
    V change_{};
    V to_;
    V from_{};
    V start_{};
    V end_{};
    bool hasFrom_ = false;
};

// A move by a change that adds only its own step since the last one to whatever the value
// is now, so several of them on one value add up. It cannot be sent to a new end.
template <TweenValue V, class Access>
class BlendableDriver final : public TweenDriver {
public:
    BlendableDriver(Access access, V by) : access_(std::move(access)), change_(by) {}

    void Start(Object& /*target*/, bool /*relative*/) override {}
    void Prefetch(const Object& target) const override { access_.Prefetch(target); }

    void Render(Object& target, float progress, int passes) override {
        const float share = progress + static_cast<float>(passes);
        // What the last step added is the same product it was then, so it is not kept.
        access_.Write(target, access_.Read(target) + (change_ * share - change_ * applied_));
        applied_ = share;
    }

private:
    // All a step reads, so that with the driver's table it fits the slot's first line.
    [[no_unique_address]] Access access_;
    V change_;
    float applied_ = 0.0f;  // the share of the change added so far
};

}  // namespace tween_detail
}  // namespace engine
