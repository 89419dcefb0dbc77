#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is freed. Blocks are carved
// from slabs in the order objects are made, so the blocks of one built tree share cache lines.
struct Life {
    Object* object = nullptr;
    uint32_t holders = 0;  // the object while it lives, and every LifeHold naming the block
    uint32_t slot = 0;     // its place in its slab
};

// Gives a block whose last holder let go back to its slab.
void ReleaseLife(Life& life);
// Slabs of liveness blocks allocated now, for tests of their reuse.
size_t LifeSlabCount();

// A counted handle to a liveness block: the block stays readable while one is held. Objects
// live on the main thread only, so the count is a plain one.
class LifeHold {
public:
    LifeHold() = default;
    LifeHold(std::nullptr_t) {}  // NOLINT
    explicit LifeHold(Life* life) : life_(life) {
        if (life_) ++life_->holders;
    }
    LifeHold(const LifeHold& other) : LifeHold(other.life_) {}
    LifeHold(LifeHold&& other) noexcept : life_(std::exchange(other.life_, nullptr)) {}
    LifeHold& operator=(LifeHold other) noexcept {
        std::swap(life_, other.life_);
        return *this;
    }
    ~LifeHold() { reset(); }

    void reset() {
        Life* life = std::exchange(life_, nullptr);
        if (life && --life->holders == 0) ReleaseLife(*life);
    }
    Life* get() const { return life_; }
    Life* operator->() const { return life_; }
    explicit operator bool() const { return life_ != nullptr; }
    bool operator==(const LifeHold& other) const { return life_ == other.life_; }

private:
    Life* life_ = nullptr;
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

    const detail::LifeHold& life() const { return life_; }
    // From now on its free counts in WatchedFrees.
    void Watch() const { watched_ = true; }
    // How many watched objects have been freed so far. While it stands still, every watched
    // object seen alive is still alive, without a look at its liveness block.
    static uint64_t WatchedFrees() { return detail::watchedFrees; }
    // Whether the watched object whose liveness block is `block` (its life().get(), taken while
    // it lived) may be among the watched frees counted from `since` on. False only when it surely
    // is not: each of those frees is still known by its block, and none is `block`. So a cache
    // of many objects need not look at every one of them after one unrelated free. Reads
    // nothing through `block`.
    static bool MayBeFreedSince(const detail::Life* block, uint64_t since);

private:
    friend class DestroyQueue;
    detail::LifeHold life_;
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
    detail::LifeHold life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
