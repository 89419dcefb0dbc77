#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is freed.
struct Life {
    Object* object = nullptr;
};

inline uint64_t watchedFrees = 0;  // see Object::WatchedFrees

// Reached through an empty Ref: a broken invariant in the calling code, not bad input, so
// there is nothing to hand back. Names the type (read from the dereferencing function's own
// signature, which also works for a type that is only declared) and ends the program.
[[noreturn]] void EmptyRefReached(std::string_view signature);
}  // namespace detail

// Base of everything that lives in the runtime and can be referred to weakly:
// game objects, components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    int GetInstanceID() const { return instanceId_; }
    // True from the Destroy call until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<detail::Life>& life() const { return life_; }
    // From now on its free counts in WatchedFrees.
    void Watch() const { watched_ = true; }
    // How many watched objects have been freed so far. While it stands still, every watched
    // object seen alive is still alive, without a look at its liveness block.
    static uint64_t WatchedFrees() { return detail::watchedFrees; }

private:
    friend class DestroyQueue;
    std::shared_ptr<detail::Life> life_;
    int instanceId_;
    bool destroying_ = false;
    mutable bool watched_ = false;
};

// A weak reference: empty once its target has been freed. Store these, never raw
// pointers, wherever the target may die first.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                      // NOLINT
    Ref(T* target) : life_(target ? target->life() : nullptr), ptr_(target) {}  // NOLINT
    Ref(T& target) : Ref(&target) {}                                            // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
    // Only on a live target; test the Ref first where the target may be gone.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) detail::EmptyRefReached(__PRETTY_FUNCTION__);
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // Two refs are equal when they name the same target, even after it died.
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_ && life_ == other.life_; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The address it was made from, for identity only; never dereference it.
    const void* Identity() const { return ptr_; }

private:
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
