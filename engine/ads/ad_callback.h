#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/object.h"

namespace engine::ads {

// A network's answer to an object that may be gone by the time it comes: the call goes
// through only while its owner lives.
template <class... Args>
class Callback {
public:
    Callback() = default;
    template <class F>
    Callback(Object& owner, F&& call) : owner_(&owner), call_(std::forward<F>(call)) {}

    bool IsAlive() const { return call_ && owner_.IsAlive(); }
    void operator()(Args... args) const {
        if (IsAlive()) call_(args...);
    }

private:
    Ref<Object> owner_;
    std::function<void(Args...)> call_;
};

// A listener interface implemented by an object that may die first; empty once it has.
template <class Listener>
class ListenerRef {
public:
    ListenerRef() = default;
    template <class T>
    requires std::derived_from<T, Object> && std::derived_from<T, Listener> ListenerRef(
        T& listener)  // NOLINT
        : object_(&listener), listener_(&listener) {}

    Listener* Get() const { return object_ ? listener_ : nullptr; }

private:
    Ref<Object> object_;
    Listener* listener_ = nullptr;
};

}  // namespace engine::ads
